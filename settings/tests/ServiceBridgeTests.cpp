// The service bridge: its SDK objects and the values its readers give without them or without a
// board, and a board on the controller simulator read through the real service program.

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CSettings.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "CZBSDK2.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "AnnotationFactory.h"
#include "CAnnotationArray.h"
#include "IAnnotation4Base.h"
#include "SettingsStore.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"

namespace {

constexpr int kNamespaceTimeMs = 110000;
constexpr int kServiceWaitMs = 30000;

std::string Narrow(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

// Every reader as text, with the value it gives when the bridge cannot ask.
struct ReaderRow {
    const char* name;
    std::function<std::string(CBoardSettingsHelper&)> read;
    std::string unavailable;
};

std::vector<ReaderRow> ReaderRows()
{
    auto number = [](int (CBoardSettingsHelper::*reader)()) {
        return [reader](CBoardSettingsHelper& bridge) { return std::to_string((bridge.*reader)()); };
    };
    auto text = [](CAtlString (CBoardSettingsHelper::*reader)()) {
        return [reader](CBoardSettingsHelper& bridge) { return Narrow((bridge.*reader)()); };
    };
    return {
        {"status", number(&CBoardSettingsHelper::getBoardStatus), "-2"},
        {"model", number(&CBoardSettingsHelper::getBoardModelNumber), "0"},
        {"type", number(&CBoardSettingsHelper::getBoardType), "9"},
        {"image", number(&CBoardSettingsHelper::getBoardImage), "0"},
        {"precision", number(&CBoardSettingsHelper::getBoardOrientPrecision), "-1"},
        {"spotlight", number(&CBoardSettingsHelper::getBoardOrientSpotlight), "-1"},
        {"connection", number(&CBoardSettingsHelper::getBoardHardwareConnection), "1"},
        {"firmware", number(&CBoardSettingsHelper::getBoardFirmwareVersion), "0"},
        {"details", text(&CBoardSettingsHelper::getHardwareConnectionDetails), ""},
        {"adapter", text(&CBoardSettingsHelper::getUSBDongleVersion), ""},
        {"product", text(&CBoardSettingsHelper::getProductID), ""},
        {"port", text(&CBoardSettingsHelper::getCOMPortName), ""},
        {"serial", text(&CBoardSettingsHelper::getBoardSerialNumber), "---"},
        {"type text", text(&CBoardSettingsHelper::getBoardTypeString), ""},
        {"hover", [](CBoardSettingsHelper& bridge) { return std::to_string(bridge.getMouseHoverIsOn()); }, "0"},
    };
}

void ExpectUnavailable(CBoardSettingsHelper& bridge)
{
    for (const ReaderRow& row : ReaderRows())
        EXPECT_EQ(row.read(bridge), row.unavailable) << row.name;
}

boost::shared_ptr<CZentaBoard> BoardWithRecord(int number)
{
    return boost::shared_ptr<CZentaBoard>(new CZentaBoard(number));
}

TEST(ServiceBridge, ReleasedObjectsLeaveNothingToAskAndTheReadersGiveTheirUnavailableValues)
{
    RUN_INSIDE_NET_NAMESPACE();
    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.IsZBSDKValid());
    EXPECT_TRUE(bridge.getZBSDKTest());
    {
        SCOPED_TRACE("no board selected");
        ExpectUnavailable(bridge);
    }
    // No service: no board is present.
    boost::shared_ptr<CBoardList> none = bridge.getListOfAllActiveBoards();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->count(), 0);
    EXPECT_TRUE(bridge.areAllConnectedBoardsSlate());
    EXPECT_FALSE(bridge.uncalibratedCorvexConnected());
    bridge.setupZBSDKWindow(77);
    bridge.releaseZBSDKObjects();
    bridge.releaseZBSDKObjects();
    EXPECT_FALSE(bridge.IsZBSDKValid());
    EXPECT_FALSE(bridge.getZBSDK() || bridge.getZBSDKAdvanced() || bridge.getZBSDKBoardSettings() ||
                 bridge.getZBSDKDiag() || bridge.getZBSDKTest());
    bridge.SetBoard(BoardWithRecord(1));
    bridge.setupZBSDKWindow(78);
    bridge.setZBSDKEventHandler(nullptr);
    bridge.setZBSDKTestEventHandler(nullptr);
    SCOPED_TRACE("released");
    ExpectUnavailable(bridge);
    bridge.getButtonSettings();
    EXPECT_FALSE(bridge.getListOfAllActiveBoards());
    EXPECT_FALSE(bridge.areAllConnectedBoardsSlate());
    EXPECT_FALSE(bridge.uncalibratedCorvexConnected());
    // Nothing is written, every mark stays.
    boost::shared_ptr<CZentaBoard> marked = BoardWithRecord(1);
    marked->getSettings()->setMouseChanged(true);
    marked->getSettings()->setProximitySettingsChanged(true);
    bridge.SetBoard(marked);
    std::vector<int> waits;
    bridge.setDelay([&](int ms) { waits.push_back(ms); });
    bridge.saveBoardSettingsToService();
    EXPECT_TRUE(marked->getSettings()->mouseChanged());
    EXPECT_TRUE(marked->getSettings()->getProximitySettings().Changed);
    EXPECT_TRUE(waits.empty());
}

TEST(ServiceBridge, OnlyTheStatusesOfABoardOnItsLineCountAsPresent)
{
    for (int status = -2; status <= 14; ++status) {
        const bool present = status == 0 || status == 2 || status == 5 || status == 6 || status == 7 ||
                             status == 9 || status == 11 || status == 13;
        EXPECT_EQ(CBoardSettingsHelper::isBoardPresent(status), present) << status;
    }
}

TEST(ServiceBridge, ProjectorFirmwareWordsReadAsPointedDigits)
{
    const struct {
        unsigned short word;
        const char* text;
    } cases[] = {{0x0C05, "1.2.0.5"}, {0x0105, "0.1.0.5"}, {0x7B00, "1.23.0.0"}, {0x0000, "0.0.0.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(CBoardSettingsHelper::getSpikeFirmwareVersionString(c.word)), c.text) << c.word;
}

// The table software's configuration below the install path as stored, with or without its
// closing separator.
TEST(ServiceBridge, TheTableProjectorIsTheValueOfTheFirstProjectorItem)
{
    const std::string folder = std::string(std::getenv("TMPDIR")) + "/table";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "/Table Service")));
    const struct {
        const char* config;
        const char* projector;
    } cases[] = {
        {"<c><ConfigurationItem><Name>Lamp</Name><Value>x</Value></ConfigurationItem>"
         "<Other><Name>Projector</Name><Value>PJ-1</Value></Other></c>",
         "PJ-1"},
        {"<c><Other><Name>Projector</Name><Value>before</Value></Other>"
         "<ConfigurationItem><Name>Projector</Name><Value>PJ-2</Value></ConfigurationItem></c>",
         "PJ-2"},
        {"<c><ConfigurationItem><Value>PJ-3</Value><Name>Projector</Name></ConfigurationItem></c>", ""},
        {"<c><ConfigurationItem><Name>Projector</Name><Other>PJ-4</Other></ConfigurationItem>"
         "<ConfigurationItem><Name>Projector</Name><Value/></ConfigurationItem></c>",
         ""},
        {"<c><ConfigurationItem><Name>Projector</Name><Value>PJ-5", ""},
    };
    for (const char* path : {"/table", "/table/"}) {
        WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Table\\Install Information", L"Install Path",
                              CAtlString((std::string(std::getenv("TMPDIR")) + path).c_str()), L"");
        for (const auto& c : cases) {
            std::ofstream(folder + "/Table Service/config.xml") << c.config;
            EXPECT_EQ(Narrow(CBoardSettingsHelper::GetTable154iProjector()), c.projector) << path << " " << c.config;
        }
    }
    std::remove((folder + "/Table Service/config.xml").c_str());
    EXPECT_TRUE(CBoardSettingsHelper::GetTable154iProjector().IsEmpty());
}

TEST(ServiceBridge, AnEraserWidthIsTheRootsStrokeWidthOr50)
{
    const struct {
        const char* xml;
        int width;
    } cases[] = {
        {"<eraser_tool stroke-width=\"12\" auto-size=\"0\" />", 12},
        {"<eraser_tool auto-size=\"0\" />", 50},
        {"<eraser_tool stroke-width=\"\" />", 50},
        {"<a><eraser_tool stroke-width=\"12\" /></a>", 50},
        {"", 50},
        {"not xml", 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBoardSettingsHelper::getStrokeWidthFromXML(CAtlString(c.xml)), c.width) << c.xml;
}

// A pen button's choice of the second to fourth pen becomes pen mode with that pen in front.
TEST(ServiceBridge, PenButtonsChoosingALaterPenKeepPenModeWithThatPenFirst)
{
    RUN_INSIDE_NET_NAMESPACE();
    CBoardSettingsHelper bridge(false);
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    for (int i = 0; i < 4; ++i)
        pens->Add(CreateAnnotationObject(ANNOTATION_PEN, nullptr));
    board->getSettings()->setPenAndButtonPenArray(pens);
    boost::shared_ptr<CAnnotationArray> own = board->getSettings()->getPenAndButtonSettings().PenArray;
    std::vector<IAnnotation4Base*> before;
    for (unsigned i = 0; i < own->GetCount(); ++i)
        before.push_back((*own)[i].p);
    auto order = [&] {
        std::vector<int> at;
        for (unsigned i = 0; i < own->GetCount(); ++i)
            at.push_back(static_cast<int>(std::find(before.begin(), before.end(), (*own)[i].p) - before.begin()));
        return at;
    };
    bridge.SetBoard(board);
    EXPECT_EQ(bridge.UpdateSlateButtonActions(ZBSDK_BA_PEN_MODE), ZBSDK_BA_PEN_MODE);
    EXPECT_EQ(bridge.UpdateSlateButtonActions(3), 3);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
    // Bottom first, then top: each acts on the pens as the one before left them, and the top
    // button's pen ends in front.
    EXPECT_EQ(bridge.UpdateSlateButtonActions(ZBSDK_BA_SLATE_PEN_3), ZBSDK_BA_PEN_MODE);
    EXPECT_EQ(order(), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(bridge.UpdateSlateButtonActions(ZBSDK_BA_SLATE_PEN_1), ZBSDK_BA_PEN_MODE);
    EXPECT_EQ(order(), (std::vector<int>{0, 3, 1, 2}));
    // Too few pens: pen mode, nothing moved.
    own->RemoveAt(2, 2);
    EXPECT_EQ(bridge.UpdateSlateButtonActions(ZBSDK_BA_SLATE_PEN_2), ZBSDK_BA_PEN_MODE);
    EXPECT_EQ(order(), (std::vector<int>{0, 3}));
}

class ServiceBridgeWithService : public zbtest::ServiceProgramTest {
protected:
    // Board1 on a protocol-2 controller of device type 0x01 (model 143), not projected.
    void StartWithVelkaBoard()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kServiceWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kServiceWaitMs), 0) << Log();
    }

    void TearDown() override
    {
        m_service.reset();
        m_simulator.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

TEST_F(ServiceBridgeWithService, ASerialVelkaBoardReadsItsFactsAndPenTrayButtons)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWithVelkaBoard());

    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    // The board's right button does "next" when not projected.
    ASSERT_EQ(bridge.getZBSDKBoardSettings()->ZBSDKSetPenTrayButtonAction(1, 1, false, ZBSDK_BUTTON_ACTION(2)), 0);
    ASSERT_GE(bridge.getZBSDKAdvanced()->ZBSDKGetMyAppId(), 1);
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    bridge.SetBoard(board);
    board->getSettings()->setHardwareConnectionType(ZB_CONNECTION_SERIAL);

    EXPECT_EQ(bridge.getBoardStatus(), ZB_BOARD_OPEN);
    EXPECT_EQ(bridge.getBoardModelNumber(), 143);
    EXPECT_EQ(bridge.getBoardType(), ZB_BOARD_TYPE_VELKA);
    EXPECT_EQ(bridge.getBoardImage(), 152);
    EXPECT_EQ(bridge.getBoardHardwareConnection(), ZB_CONNECTION_SERIAL);
    EXPECT_EQ(bridge.getBoardOrientSpotlight(), 0);
    // The simulated controller reports no serial number.
    EXPECT_EQ(Narrow(bridge.getBoardSerialNumber()), "---");
    EXPECT_EQ(Narrow(bridge.getCOMPortName()), "SIMULATOR");
    EXPECT_EQ(Narrow(bridge.getHardwareConnectionDetails()), "SIMULATOR");
    EXPECT_EQ(Narrow(bridge.getBoardTypeString()), "SIMULATOR");
    EXPECT_TRUE(bridge.getProductID().IsEmpty());
    EXPECT_TRUE(bridge.getUSBDongleVersion().IsEmpty());
    // A USB board's texts come from its adapter and product id.
    board->getSettings()->setHardwareConnectionType(ZB_CONNECTION_USB);
    EXPECT_EQ(Narrow(bridge.getHardwareConnectionDetails()), " (0x0000)");
    EXPECT_EQ(Narrow(bridge.getProductID()), "0x0000");
    EXPECT_TRUE(bridge.getCOMPortName().IsEmpty());
    board->getSettings()->setHardwareIsProjected(false);
    EXPECT_EQ(bridge.getBoardImage(), 153);

    bridge.getButtonSettings();
    EXPECT_EQ(board->getSettings()->getPenAndButtonSettings().RightButtonIconAction, ZBSDK_BUTTON_ACTION(2));

    boost::shared_ptr<CBoardList> boards = bridge.getListOfAllActiveBoards();
    ASSERT_TRUE(boards);
    ASSERT_EQ(boards->count(), 1);
    EXPECT_EQ(boards->objectAtIndex(0)->getBoardNumber(), 1);
    EXPECT_FALSE(bridge.areAllConnectedBoardsSlate());
    EXPECT_FALSE(bridge.uncalibratedCorvexConnected());
    // The walk leaves a board of its own list selected: the buttons no longer reach this record.
    board->getSettings()->setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(0));
    bridge.getButtonSettings();
    EXPECT_EQ(board->getSettings()->getPenAndButtonSettings().RightButtonIconAction, ZBSDK_BUTTON_ACTION(0));
}

TEST_F(ServiceBridgeWithService, OnlyMarkedGroupsAreWrittenAndTheirMarksCleared)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWithVelkaBoard());

    CBoardSettingsHelper bridge(false);
    std::vector<int> waits;
    bridge.setDelay([&](int ms) { waits.push_back(ms); });
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    ASSERT_EQ(bridge.getZBSDKBoardSettings()->ZBSDKSetBoardDoubleClickZoneSize(1, 11), 0);
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    bridge.SetBoard(board);
    CSettings& record = *board->getSettings();
    record.setMouseDoubleClickZone(37);
    record.setMouseEnableGestures(true);
    record.setMouseEnableMouseAssist(true);
    record.setMouseChanged(false);
    record.setUsbPortChanged(true);
    bridge.saveBoardSettingsToService();
    ASSERT_GE(bridge.getZBSDKAdvanced()->ZBSDKGetMyAppId(), 1);
    {
        CZBSDK2 fresh(true);
        CZBSDK2BoardSettings freshSettings(&fresh);
        EXPECT_TRUE(zbtest::Eventually([&] { return freshSettings.ZBSDKGetBoardDoubleClickZoneSize(1) == 11; }, kServiceWaitMs))
            << "an unmarked group was written";
    }
    // Not a model with a USB video map: the mark stays.
    EXPECT_TRUE(record.usbPortChanged());

    record.setMouseChanged(true);
    record.setProximitySettingsChanged(true);
    bridge.saveBoardSettingsToService();
    EXPECT_FALSE(record.mouseChanged());
    EXPECT_FALSE(record.getProximitySettings().Changed);
    EXPECT_EQ(waits, std::vector<int>{2000});
    ASSERT_GE(bridge.getZBSDKAdvanced()->ZBSDKGetMyAppId(), 1);
    CZBSDK2 fresh(true);
    CZBSDK2BoardSettings freshSettings(&fresh);
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            return freshSettings.ZBSDKGetBoardDoubleClickZoneSize(1) == 37 && freshSettings.ZBSDKGetBoardGestureRecognition(1) &&
                   freshSettings.ZBSDKGetBoardIsMouseAssistOn(1);
        },
        kServiceWaitMs));
}

TEST_F(ServiceBridgeWithService, PenTrayWritesComeBackThroughTheReaders)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWithVelkaBoard());
    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    bridge.SetBoard(board);
    CSettings& record = *board->getSettings();
    record.setPenAndButtonEraserThickness(12);
    bridge.saveEraserThicknessToService();
    EXPECT_EQ(bridge.getPenAndButtonEraserThickness(), 12);
    // The pen tray's buttons of the record's projection mode come back as they were written.
    record.setHardwareIsProjected(false);
    record.setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(3));
    record.setPenAndButtonQuillonIconAction(ZBSDK_BUTTON_ACTION(4));
    record.setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(5));
    record.setPenAndButtonScreenCaptureIconAction(ZBSDK_BUTTON_ACTION(6));
    record.setPenAndButtonToolIconAction(ZBSDK_BUTTON_ACTION(7));
    bridge.saveButtonCustomizationToService();
    boost::shared_ptr<CZentaBoard> again = BoardWithRecord(1);
    again->getSettings()->setHardwareIsProjected(false);
    bridge.SetBoard(again);
    bridge.getButtonSettings();
    const tag_PEN_AND_BUTTON_SETTINGS read = again->getSettings()->getPenAndButtonSettings();
    EXPECT_EQ((std::vector<int>{read.KeyboardIconAction, read.QuillonIconAction, read.RightButtonIconAction,
                                read.ScreenCaptureIconAction, read.ToolIconAction}),
              (std::vector<int>{3, 4, 5, 6, 7}));
}

}  // namespace
