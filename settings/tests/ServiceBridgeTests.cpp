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
#include "ClientServicePort.h"
#include "CSettings.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "CZBSDK2.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "AnnotationFactory.h"
#include "BridgeServiceTest.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CXMLAnnotationHelper.h"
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
    const zbtest::ClientServicePort noService;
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
    EXPECT_FALSE(bridge.saveBoardSettingsToService());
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
    const zbtest::ClientServicePort noService;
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

// A pen of the given colour, width, transparency and dash style. A pen text keeps the
// transparency as opacity in hundredths: the tests use ones that come back whole.
CComPtr<IAnnotation4Base> PenOf(unsigned long colour, long width, long transparency, eSDDashStyle dash)
{
    CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
    pen->PutProperty(CColorProp(0, colour));
    pen->PutProperty(CLongProp(2, width));
    pen->PutProperty(CLongProp(3, transparency));
    pen->PutProperty(CDashStyleProp(21, dash));
    return pen;
}

template <class Property>
long PenValue(IAnnotation4Base* pen, Property property)
{
    EXPECT_EQ(pen->GetProperty(&property), S_OK);
    return static_cast<long>(property.m_value);
}

// Colour, width, transparency and dash style of a pen.
std::vector<long> PenProperties(IAnnotation4Base* pen)
{
    return {PenValue(pen, CColorProp(0)), PenValue(pen, CLongProp(2)), PenValue(pen, CLongProp(3)),
            PenValue(pen, CDashStyleProp(21))};
}

std::string PenXML(IAnnotation4Base* pen)
{
    CAtlStringA xml;
    EXPECT_EQ(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(pen, xml, XSAVE_NORMAL), S_OK);
    return xml.GetString();
}

// A pen text adds one pen; an empty slot or a text that makes no annotation adds nothing.
TEST(ServiceBridge, OnlyAPenTextAddsAPen)
{
    RUN_INSIDE_NET_NAMESPACE();
    const zbtest::ClientServicePort noService;
    CBoardSettingsHelper bridge(false);
    const std::string pen = PenXML(PenOf(0x0000FF, 7, 102, eSDDashStyleDash));
    const struct {
        std::string xml;
        unsigned added;
    } cases[] = {{pen, 1}, {"<no_tool />", 0}, {"", 0}, {"not xml", 0}, {"<no_such_tool />", 0}};
    for (const auto& c : cases) {
        boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
        pens->Add(PenOf(0, 1, 255, eSDDashStyleSolid));
        bridge.initializePen(CAtlString(c.xml.c_str()), pens);
        ASSERT_EQ(pens->GetCount(), 1 + c.added) << c.xml;
        if (c.added) {
            EXPECT_EQ(PenProperties((*pens)[1]), (std::vector<long>{0x0000FF, 7, 102, eSDDashStyleDash}));
        }
    }
    bridge.initializePen(CAtlString(pen.c_str()), boost::shared_ptr<CAnnotationArray>());
}

class ServiceBridgeWithService : public BridgeServiceTest {
protected:
    // Board1 on a protocol-2 controller of device type 0x01 (model 143), not projected.
    void StartWithVelkaBoard() { StartWith(zbtest::QuickStandardProtocol2Profile(0x01)); }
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
    EXPECT_TRUE(bridge.saveBoardSettingsToService());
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

// The mouse group's zone goes out twice and its hover as 1, never the automatic value; rows and
// columns only with the override, cut to whole numbers.
TEST_F(ServiceBridgeWithService, MouseVideoAndAdvancedGroupsReachTheServiceAsItHoldsThem)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWithVelkaBoard());

    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    ASSERT_EQ(bridge.getZBSDKBoardSettings()->ZBSDKSetBoardIsDoHover(1, -1), 0);
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    bridge.SetBoard(board);
    CSettings& record = *board->getSettings();
    record.setMouseDoubleClickZone(23);
    record.setMouseEnableHover(true);
    record.setMouseChanged(true);
    record.setVideoOutputNumberRows(2.9f);
    record.setVideoOutputNumberColumns(3.2f);
    record.setVideoOutputOverrideVideoOutput(true);
    record.setVideoOutputOrientMultipleDisplays(true);
    record.setVideoOutputChanged(true);
    record.setAdvancedAutoAdjustAxis(true);
    record.setAdvancedFlipHorizontal(false);
    record.setAdvancedFlipVertical(true);
    record.setAdvancedSwapVerticalAndHorizontal(true);
    record.setAdvancedSettingsChanged(true);
    // Saves, then waits until a fresh client finds the service holding what `holds` asks.
    auto saved = [&](const std::function<bool(CZBSDK2BoardSettings&, int rows, int columns)>& holds) {
        bridge.saveBoardSettingsToService();
        EXPECT_GE(bridge.getZBSDKAdvanced()->ZBSDKGetMyAppId(), 1);
        CZBSDK2 fresh(true);
        CZBSDK2BoardSettings held(&fresh);
        return zbtest::Eventually(
            [&] {
                int rows = 0, columns = 0;
                held.ZBSDKGetOrientDisplayRowsColumns(rows, columns);
                return holds(held, rows, columns);
            },
            kServiceWaitMs);
    };
    EXPECT_TRUE(saved([](CZBSDK2BoardSettings& held, int rows, int columns) {
        return held.ZBSDKGetBoardDoubleClickZoneSize(1) == 23 && held.ZBSDKGetBoardMouseAssistDoubleClickEdge(1) == 23 &&
               held.ZBSDKGetBoardIsDoHover(1) == 1 && rows == 2 && columns == 3 && held.ZBSDKGetBoardIsTiledModeOn(1) &&
               held.ZBSDKGetBoardIsSwapAuto(1) && !held.ZBSDKGetBoardIsSwapHorizontal(1) &&
               held.ZBSDKGetBoardIsSwapVertical(1) && held.ZBSDKGetBoardIsSwapAxis(1);
    }));

    // Without the override one display, whatever the fields hold; hover off is 0.
    record.setMouseEnableHover(false);
    record.setMouseChanged(true);
    record.setVideoOutputOverrideVideoOutput(false);
    record.setVideoOutputChanged(true);
    EXPECT_TRUE(saved([](CZBSDK2BoardSettings& held, int rows, int columns) {
        return held.ZBSDKGetBoardIsDoHover(1) == 0 && rows == 1 && columns == 1;
    }));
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

// Pens 0 to 3 go to slots 2 to 5 and come back in that order, read by a fresh client.
TEST_F(ServiceBridgeWithService, PensWrittenComeBackInTheirSlotsWithTheirProperties)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWithVelkaBoard());
    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    bridge.SetBoard(board);
    const std::vector<std::vector<long>> written = {
        {0x000000, 3, 255, eSDDashStyleSolid},
        {0xFF0000, 5, 204, eSDDashStyleDash},
        {0x0000FF, 9, 102, eSDDashStyleDot},
        {0x009300, 12, 51, eSDDashStyleDashDot},
    };
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    for (const std::vector<long>& p : written)
        pens->Add(PenOf(p[0], p[1], p[2], eSDDashStyle(p[3])));
    board->getSettings()->setPenAndButtonPenArray(pens);
    boost::shared_ptr<CAnnotationArray> own = board->getSettings()->getPenAndButtonSettings().PenArray;
    std::vector<std::string> texts;
    for (unsigned i = 0; i < own->GetCount(); ++i) {
        texts.push_back(PenXML((*own)[i]));
        bridge.savePenCustomizationToService(ZB_BOARD_PEN(i));
    }
    // No pen at that index: slot 2 keeps pen 0.
    bridge.savePenCustomizationToService(ZB_BOARD_PEN(4));

    ASSERT_GE(bridge.getZBSDKAdvanced()->ZBSDKGetMyAppId(), 1);
    CZBSDK2 fresh(true);
    CZBSDK2BoardSettings freshSettings(&fresh);
    auto slotText = [&](int slot) {
        CZBSDKStringT<wchar_t> xml;
        freshSettings.ZBSDKGetPenTrayToolXMLW(1, ZBSDK_PEN_TRAY_TOOL(slot), xml);
        return xml.m_pszString ? Narrow(CAtlString(xml.m_pszString)) : std::string();
    };
    EXPECT_TRUE(zbtest::Eventually(
        [&] { return slotText(2) == texts[0] && slotText(3) == texts[1] && slotText(4) == texts[2] && slotText(5) == texts[3]; },
        kServiceWaitMs))
        << slotText(2) << " / " << slotText(5);

    CBoardSettingsHelper reader(false);
    reader.SetBoard(BoardWithRecord(1));
    boost::shared_ptr<CAnnotationArray> read(new CAnnotationArray);
    read->Add(PenOf(0xABCDEF, 1, 1, eSDDashStyleSolid));
    reader.getPenAndButtonPenArray(read);
    ASSERT_EQ(read->GetCount(), 4u);
    for (unsigned i = 0; i < read->GetCount(); ++i)
        EXPECT_EQ(PenProperties((*read)[i]), written[i]) << i;
}

// An empty slot and a slot whose text makes no pen add nothing: the later pens move up.
TEST_F(ServiceBridgeWithService, EmptyAndUnreadableSlotsAddNoPen)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWithVelkaBoard());
    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    const std::string texts[] = {PenXML(PenOf(0xFF0000, 4, 255, eSDDashStyleSolid)), "<no_tool />", "not a pen",
                                 PenXML(PenOf(0x009300, 8, 51, eSDDashStyleDot))};
    for (int slot = 2; slot <= 5; ++slot)
        ASSERT_EQ(bridge.getZBSDKBoardSettings()->ZBSDKSetPenTrayToolXMLW(1, ZBSDK_PEN_TRAY_TOOL(slot),
                                                                         CAtlString(texts[slot - 2].c_str()).GetString()),
                  0);
    bridge.SetBoard(BoardWithRecord(1));
    boost::shared_ptr<CAnnotationArray> read(new CAnnotationArray);
    bridge.getPenAndButtonPenArray(read);
    ASSERT_EQ(read->GetCount(), 2u);
    EXPECT_EQ(PenProperties((*read)[0]), (std::vector<long>{0xFF0000, 4, 255, eSDDashStyleSolid}));
    EXPECT_EQ(PenProperties((*read)[1]), (std::vector<long>{0x009300, 8, 51, eSDDashStyleDot}));
}

// A pen-tray board's group: pens, eraser and the five buttons, then its mark cleared.
TEST_F(ServiceBridgeWithService, APenTrayBoardsPensEraserAndButtonsFillItsGroup)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWithVelkaBoard());
    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    CZBSDK2BoardSettings& sdk = *bridge.getZBSDKBoardSettings();
    const std::string texts[] = {"<no_tool />", PenXML(PenOf(0xFF0000, 6, 255, eSDDashStyleSolid)),
                                 PenXML(PenOf(0x0000FF, 2, 51, eSDDashStyleDot)), "<no_tool />"};
    for (int slot = 2; slot <= 5; ++slot)
        ASSERT_EQ(sdk.ZBSDKSetPenTrayToolXMLW(1, ZBSDK_PEN_TRAY_TOOL(slot), CAtlString(texts[slot - 2].c_str()).GetString()), 0);
    ASSERT_EQ(sdk.ZBSDKSetPenTrayToolXMLW(1, ZBSDK_PEN_TRAY_TOOL(1), L"<eraser_tool stroke-width=\"21\" auto-size=\"0\" />"), 0);
    for (int button = 0; button <= 4; ++button)
        ASSERT_EQ(sdk.ZBSDKSetPenTrayButtonAction(1, button, false, ZBSDK_BUTTON_ACTION(3 + button)), 0);

    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    boost::shared_ptr<CSettings> record = board->getSettings();
    record->setHardwareIsProjected(false);
    record->setPenAndButtonChanged(true);
    {
        SCOPED_TRACE("released");
        CBoardSettingsHelper released(false);
        released.releaseZBSDKObjects();
        released.SetBoard(board);
        released.getPenAndButtongSettings(record, 1);
        EXPECT_TRUE(record->getPenAndButtonSettings().Changed);
    }
    bridge.SetBoard(board);
    bridge.getPenAndButtongSettings(record, 1);
    const tag_PEN_AND_BUTTON_SETTINGS read = record->getPenAndButtonSettings();
    EXPECT_FALSE(read.Changed);
    EXPECT_EQ(read.EraserThickness, 21);
    ASSERT_TRUE(read.PenArray);
    ASSERT_EQ(read.PenArray->GetCount(), 2u);
    EXPECT_EQ(PenProperties((*read.PenArray)[0]), (std::vector<long>{0xFF0000, 6, 255, eSDDashStyleSolid}));
    EXPECT_EQ(PenProperties((*read.PenArray)[1]), (std::vector<long>{0x0000FF, 2, 51, eSDDashStyleDot}));
    EXPECT_EQ((std::vector<int>{read.KeyboardIconAction, read.RightButtonIconAction, read.QuillonIconAction,
                                read.ToolIconAction, read.ScreenCaptureIconAction}),
              (std::vector<int>{3, 4, 5, 6, 7}));
}

}  // namespace
