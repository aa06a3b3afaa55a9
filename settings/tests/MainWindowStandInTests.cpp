// The main window built in process against a stand-in service: the service's hardware reports
// reach the record of the board they name, as its family reads them (reports for other families or
// unknown boards change nothing); a board taken out of service after the question; icon strips
// read back and the unplaced ones removed on Cancel.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

#include "C2IBufMessage.h"
#include "C2i1bStringMessage.h"
#include "CBoardIconStrip.h"
#include "CBoardList.h"
#include "CSelectBoardPage.h"
#include "MainWindowDialogs.h"
#include "CSettings.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "Tunewell.h"
#include "ZBSDKMessageIds.h"

namespace main_window_stand_in_test {

constexpr int kWaitMs = 20000;

void NoExit(int) {}

CSmartPointer<MessageIntf> Ints(int id, std::vector<int> values)
{
    CSmartPointer<MessageIntf> message;
    switch (values.size()) {
    case 2:
        CVariableIntMessage::Create(&message, id, 2, values[0], values[1]);
        break;
    case 3:
        CVariableIntMessage::Create(&message, id, 3, values[0], values[1], values[2]);
        break;
    default:
        CVariableIntMessage::Create(&message, id, 5, values[0], values[1], values[2], values[3], values[4]);
        break;
    }
    return message;
}

CSmartPointer<MessageIntf> Firmware(int board, int target, int kind, int first, int second)
{
    return Ints(ZBSDKMsg::KAVIO_FW_VERSIONS, {board, target, kind, first, second});
}

CSmartPointer<MessageIntf> CameraSerial(int board, const wchar_t* serial)
{
    CSmartPointer<MessageIntf> message;
    C2i1bStringMessage::CreateW(&message, ZBSDKMsg::KAVIO_SERIAL_NUMBERS, 8, board, 0, false, serial);
    return message;
}

CSmartPointer<MessageIntf> Parameter(int board, int parameter, double value)
{
    const CVariableData data(3, CVariableData::DATA_TYPE_INT32, board, CVariableData::DATA_TYPE_INT32, parameter,
                             CVariableData::DATA_TYPE_DOUBLE, value);
    CSmartPointer<MessageIntf> message;
    CVariableDataAsyncMessage::Create(&message, ZBSDKMsg::HARDWARE_PARAMETER, &data);
    return message;
}

CSmartPointer<MessageIntf> IntParameter(int board, int parameter, unsigned int value)
{
    const CVariableData data(3, CVariableData::DATA_TYPE_INT32, board, CVariableData::DATA_TYPE_INT32, parameter,
                             CVariableData::DATA_TYPE_INT32, value);
    CSmartPointer<MessageIntf> message;
    CVariableDataAsyncMessage::Create(&message, ZBSDKMsg::INT_HARDWARE_PARAMETER, &data);
    return message;
}

CSmartPointer<MessageIntf> Raw(int board, int kind, const std::vector<unsigned char>& bytes)
{
    CSmartPointer<MessageIntf> message;
    C2IBufMessage::Create(&message, ZBSDKMsg::RAW_DATA, board, kind, bytes.data(), static_cast<int>(bytes.size()));
    return message;
}

std::string Text(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

// The last twelve bytes of a threshold request: board, pen and eraser value, big-endian.
std::string ThresholdBytes(int board, int pen, int eraser)
{
    std::string bytes;
    for (int value : {board, pen, eraser})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
    return bytes;
}

// Boards by family: 1 a type-12 board, 2 and 3 cameras (model 162 and another), 4 a slate, 5 a
// pen tray with battery reports, 6 a board of type 0, 7 a VELKA board, 8 a newer camera board.
struct Family {
    int board;
    int type;
    unsigned char model;
};
const Family kFamilies[] = {{1, 12, 150}, {2, 13, 162}, {3, 13, 150}, {4, 2, 64}, {5, 8, 143}, {6, 0, 40}, {7, 3, 143},
                            {8, 14, 150}};

// Inside the test's namespace: the stand-in serving no board, the window on it, and the boards
// of kFamilies entered by hand.
class MainWindowStandIn : public ::testing::Test {
protected:
    // The service serves `served`; boards it does not report present stay out of the window's list.
    void Prepare(const std::list<tagZBSDK_BOARD_SETTINGS>& served = {})
    {
        m_application = std::make_unique<QtTestApplication>("minimal", "Tunewell");
        m_server.SetBoardList(served);
        m_server.Start();
        SetTunewellExit(&NoExit);
        m_window = std::make_unique<Tunewell>();
        for (const Family& family : kFamilies) {
            const boost::shared_ptr<CZentaBoard> board(new CZentaBoard(family.board));
            board->setType(ZB_BOARD_TYPE(family.type));
            board->getSettings()->setHardwareModelNumber(family.model);
            board->getSettings()->setHardwareFirmwareVersion(CAtlString(L"2.0"));
            board->getSettings()->setHardwareBatteryStatus(-1);
            m_window->BoardList()->addObject(board);
        }
    }
    void TearDown() override
    {
        m_window.reset();
        SetTunewellExit(nullptr);
        m_application.reset();
    }
    boost::shared_ptr<CSettings> Record(int board) const
    {
        return m_window->BoardList()->objectWithIdentifier(board)->getSettings();
    }
    // The bytes of the requests of that id received so far.
    std::vector<std::string> RequestsOf(int id)
    {
        std::vector<std::string> found;
        for (const std::string& bytes : m_server.RawRequests())
            if (RequestIdOf(bytes) == id)
                found.push_back(bytes);
        return found;
    }

    main_window_dialogs::Answering m_dialogs;
    std::unique_ptr<QtTestApplication> m_application;
    RecordingSdkServer m_server;
    std::unique_ptr<Tunewell> m_window;
};


TEST_F(MainWindowStandIn, TheServicesHardwareReportsReachTheirBoardsRecords)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    {
        Tunewell& window = *m_window;
        RecordingSdkServer& server = m_server;
        QSignalSpy complete(&window, SIGNAL(hardwareParametersObtained()));
        const std::string serialOfSix = Text(Record(6)->getHardwareSettings().SerialNumber);
        ASSERT_FALSE(Record(7)->getHardwareSettings().IsASIC);
        ASSERT_TRUE(Record(1)->getProximitySettings().IsOn);
        ASSERT_FALSE(Record(1)->getProximitySettings().ReceivedSettingsFromHardware);

        const std::vector<CSmartPointer<MessageIntf>> reports = {
            Firmware(1, 8, 2, 3, 1),
            Firmware(1, 8, 18, 7, 9),
            Firmware(2, 4, 2, 1, 5),
            Firmware(3, 4, 2, 1, 5),
            Firmware(3, 8, 2, 0x0102, 0x0304),  // another camera: appended in brackets
            Firmware(6, 0, 2, 0x10001, 0x20003),
            CameraSerial(2, L"CAM-13"),
            CameraSerial(7, L"CAM-3"),
            CameraSerial(8, L"CAM-14"),
            CameraSerial(6, L"CAM-0"),  // no camera: ignored
            Ints(ZBSDKMsg::BOARD_CAPABILITIES, {1, 2, 1}),
            Ints(ZBSDKMsg::BOARD_CAPABILITIES, {7, 1, 1}),  // another capability: ignored
            Ints(ZBSDKMsg::STYLUS_TIP_STATE, {4, 3}),
            Ints(ZBSDKMsg::BELLAGON_BATTERY_STATUS, {5, 3, 1}),
            Ints(ZBSDKMsg::BELLAGON_BATTERY_STATUS, {6, 3, 1}),  // not a Fulcra frame: ignored
            IntParameter(7, 2, 301),
            IntParameter(1, 3, 2),
            Ints(ZBSDKMsg::BATTERY_STATE, {4, 3}),
            Ints(ZBSDKMsg::BATTERY_STATE, {6, 3}),  // not a slate: ignored
            Raw(5, 171, {3, 0, 0, 0x82, 0x80}),
            Raw(5, 171, {98, 0, 0, 0x01, 0x7F}),
            Raw(5, 171, {3, 0, 0, 0x03}),  // too short: ignored
            IntParameter(6, 0, 0x030201),
            Parameter(6, 18, 41.9),
            Parameter(6, 19, 42),
            Parameter(6, 20, 43),
            Parameter(6, 21, 44),
            Parameter(6, 22, 45),
            Parameter(6, 23, 46),
            Parameter(6, 24, 1),
            Firmware(9, 8, 2, 1, 1),                 // an unknown board: dropped
            Ints(ZBSDKMsg::KAVIO_MULTI_POINTER_MODE, {6, 1}),  // the last, awaited
        };
        for (const CSmartPointer<MessageIntf>& report : reports)
            server.SendToClients(report);
        const boost::shared_ptr<CBoardList> boards = window.BoardList();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return boards->objectWithIdentifier(6)->getSettings()->getMouseSettings().MultipleTouch; },
            kWaitMs));

        const auto settings = [&](int board) { return boards->objectWithIdentifier(board)->getSettings(); };
        EXPECT_EQ("3.1.7.9", Text(settings(1)->getHardwareSettings().FirmwareVersion));
        EXPECT_EQ("1.05", Text(settings(2)->getHardwareSettings().FirmwareVersion));
        EXPECT_EQ("1.5(1.2.3.4)", Text(settings(3)->getHardwareSettings().FirmwareVersion));
        EXPECT_EQ("CAM-13", Text(settings(2)->getHardwareSettings().SerialNumber));
        EXPECT_EQ("CAM-3", Text(settings(7)->getHardwareSettings().SerialNumber));
        EXPECT_EQ("CAM-14", Text(settings(8)->getHardwareSettings().SerialNumber));
        EXPECT_EQ(serialOfSix, Text(settings(6)->getHardwareSettings().SerialNumber));
        EXPECT_TRUE(settings(1)->getHardwareSettings().IsASIC);
        EXPECT_FALSE(settings(7)->getHardwareSettings().IsASIC);
        EXPECT_EQ(3, settings(4)->getPenAndButtonSettings().SlateTipFeel);
        EXPECT_EQ(1, settings(5)->getPenAndButtonSettings().FulcraPenBatteryStatus[3]);
        EXPECT_EQ(-2, settings(6)->getPenAndButtonSettings().FulcraPenBatteryStatus[3]);
        const tag_PROXIMITY_SETTINGS timeOut = settings(7)->getProximitySettings(), on = settings(1)->getProximitySettings();
        EXPECT_EQ(45, int(timeOut.ReEnableTimeOut));
        EXPECT_TRUE(timeOut.ReceivedSettingsFromHardware);
        EXPECT_FALSE(on.IsOn) << "on only for 1";
        EXPECT_TRUE(on.ReceivedSettingsFromHardware);
        EXPECT_EQ("1.2.3.0", Text(settings(6)->getHardwareSettings().FirmwareVersion));
        EXPECT_EQ(3, settings(4)->getHardwareSettings().BatteryStatus);
        EXPECT_EQ(-1, settings(6)->getHardwareSettings().BatteryStatus);
        EXPECT_EQ(0, settings(5)->getPenAndButtonSettings().FulcraPenBatteryStatus[2]);
        EXPECT_EQ(1, settings(5)->getPenAndButtonSettings().FulcraPenBatteryStatus[1]);
        const tag_USB_AND_VIDEO_MAPPING_SETTINGS map = settings(6)->getUsbPortSettings();
        EXPECT_EQ(std::vector<int>({1, 2, 3}),
                  std::vector<int>({int(map.VideoInput[0]), int(map.VideoInput[1]), int(map.VideoInput[2])}));
        EXPECT_TRUE(map.ReceivedSettingsFromHardware);
        const tag_MOUSE_SETTINGS mouse = settings(6)->getMouseSettings();
        EXPECT_EQ(std::vector<int>({41, 42, 43, 44, 45, 46}),
                  std::vector<int>({mouse.SwitchModePenValue, mouse.SwitchModeEraserValue,
                                    mouse.SwitchModePenFingerThresholdLimit, mouse.SwitchModeFingerEraserThresholdLimit,
                                    mouse.SwitchModePenDefault, mouse.SwitchModeEraserDefault}));
        EXPECT_TRUE(mouse.SwitchModeIsAvailable);
        EXPECT_EQ(1, complete.count());
        EXPECT_EQ(8, boards->count());
        EXPECT_FALSE(boards->objectWithIdentifier(9));
    }
}

TEST_F(MainWindowStandIn, AnAutomaticallyFoundBoardIsTakenOutOfServiceOnlyAfterYes)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const struct {
        bool automatic;
        QMessageBox::StandardButton answer;
        int questions;
        bool disabled;
    } cases[] = {
        {true, QMessageBox::No, 1, false},
        {true, QMessageBox::Yes, 1, true},
        {false, QMessageBox::No, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.automatic);
        SCOPED_TRACE(int(c.answer));
        m_server.SetReply(ZBSDKMsg::GET_BOARD_IS_AUTO, [c](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_IS_AUTO + 1, blocking, 1, c.automatic ? 1 : 0);
        });
        m_dialogs.questions.clear();
        m_dialogs.answer = c.answer;
        Record(6)->setHardwareBoardStatus(ZB_BOARD_OPEN);
        m_server.ClearRequests();
        m_window->onMessageReceivedFromSettingsPage(3, 6u);
        EXPECT_EQ(c.questions, m_dialogs.questions.size());
        EXPECT_EQ(c.disabled ? 8 : 0, int(Record(6)->getHardwareSettings().BoardStatus));
        // The status goes at once, in the client's list that it sends.
        if (c.disabled)
            EXPECT_TRUE(zbtest::Eventually([&] { return !RequestsOf(ZBSDKMsg::BOARD_SETTINGS_CHANGE).empty(); }, kWaitMs));
    }
    EXPECT_FALSE(m_window->Form().applyButton->isEnabled());
}

TEST_F(MainWindowStandIn, StripsAreReadBackWithinTheirBoundsAndCancelRemovesTheUnplacedOnes)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    m_server.SetReply(ZBSDKMsg::GET_STRIP_DIMENSIONS, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_STRIP_DIMENSIONS + 1, blocking, 5, 10, 20, 30, 40, 3);
    });
    const CBoardIconStripList strips = Record(1)->getIconStripSettings().IconStripsList;
    ASSERT_TRUE(strips);
    const CBoardIconStripPtr placed(new CBoardIconStrip);
    placed->setServiceTitle(CAtlString(L"PenTrayStrip"));
    const CBoardIconStripPtr unplaced(new CBoardIconStrip);
    unplaced->setServiceTitle(CAtlString(L"CustomStrip"));
    strips->Add(placed);
    strips->Add(unplaced);

    m_window->onMessageReceivedFromSettingsPage(7, QPoint(1, 0));
    EXPECT_EQ(CRect(20, 10, 40, 30), placed->getPosition());
    // Out of bounds or another board: nothing.
    for (const QPoint point : {QPoint(1, 2), QPoint(1, -1), QPoint(9, 0)}) {
        m_window->onMessageReceivedFromSettingsPage(7, point);
        m_window->onMessageReceivedFromSettingsPage(5, point);
    }
    EXPECT_EQ(CRect(0, 0, 0, 0), unplaced->getPosition());
    EXPECT_TRUE(RequestsOf(ZBSDKMsg::SET_STRIP_DIMENSIONS).empty());

    m_window->on_cancelButton_clicked();
    ASSERT_TRUE(zbtest::Eventually([&] { return !RequestsOf(ZBSDKMsg::SET_STRIP_DIMENSIONS).empty(); }, kWaitMs));
    const std::vector<std::string> removed = RequestsOf(ZBSDKMsg::SET_STRIP_DIMENSIONS);
    ASSERT_EQ(1u, removed.size());
    EXPECT_NE(std::string::npos, removed[0].find("CustomStrip"));
    EXPECT_EQ(2u, strips->GetCount());  // the model keeps both
}

CBoardIconStripPtr Strip(const wchar_t* title, const CRect& position)
{
    const CBoardIconStripPtr strip(new CBoardIconStrip);
    strip->setServiceTitle(CAtlString(title));
    strip->setPosition(position);
    return strip;
}

TEST_F(MainWindowStandIn, TheFirstDepartedBoardLosesItsUnplacedStripsInTheService)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    // Boards 1 to 3 as the service sees them: inactive, unplugged, disabled; none present.
    std::list<tagZBSDK_BOARD_SETTINGS> served;
    for (const ZB_BOARD_STATUS status : {ZB_BOARD_STATUS(1), ZB_BOARD_STATUS(4), ZB_BOARD_STATUS(8)}) {
        tagZBSDK_BOARD_SETTINGS record;
        record.boardNumber = int(served.size()) + 1;
        record.modelNumber = 143;
        record.status = status;
        served.push_back(record);
    }
    ASSERT_NO_FATAL_FAILURE(Prepare(served));
    const struct {
        int board;
        const wchar_t* title;
        CRect position;
    } strips[] = {
        {1, L"InactiveStrip", CRect(0, 0, 0, 0)},
        {2, L"PlacedStrip", CRect(20, 10, 40, 30)},
        {2, L"UnplacedStrip", CRect(0, 0, 0, 0)},
        {3, L"DisabledStrip", CRect(0, 0, 0, 0)},
    };
    for (const auto& s : strips)
        Record(s.board)->getIconStripSettings().IconStripsList->Add(Strip(s.title, s.position));
    m_server.ClearRequests();

    m_window->AdjustSettingsOfRemovedBoard();
    ASSERT_TRUE(zbtest::Eventually([&] { return !RequestsOf(ZBSDKMsg::SET_STRIP_DIMENSIONS).empty(); }, kWaitMs));
    const std::vector<std::string> removed = RequestsOf(ZBSDKMsg::SET_STRIP_DIMENSIONS);
    ASSERT_EQ(1u, removed.size());
    EXPECT_NE(std::string::npos, removed[0].find("UnplacedStrip"));
    EXPECT_EQ(2u, Record(2)->getIconStripSettings().IconStripsList->GetCount()) << "the model keeps both";
}

TEST_F(MainWindowStandIn, AContactHighlightsItsBoardOnTheSelectBoardPage)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    m_window->onPageControlClicked(100);
    const boost::shared_ptr<CSelectBoardPage> page =
        boost::dynamic_pointer_cast<CSelectBoardPage>(m_window->PageManager().RetrieveSelectBoardPage());
    ASSERT_TRUE(page);
    ASSERT_EQ(-1, page->touchedBoard());
    // Down on board 2: its number is the pointer id's low byte.
    m_server.SendToClients(Ints(ZBSDKMsg::ON_XY, {100, 100, 0, 0x302, ZBSDK_CONTACT_DOWN}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return page->touchedBoard() == 2; },
        kWaitMs));
}

TEST_F(MainWindowStandIn, TriedSwitchModeValuesGoBackToTheBoardOnCloseUnlessApplied)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (bool applied : {false, true}) {
        SCOPED_TRACE(applied);
        m_window = std::make_unique<Tunewell>();
        const boost::shared_ptr<CZentaBoard> board(new CZentaBoard(6));
        board->getSettings()->setMouseSwitchModeEraserValue(40);
        board->getSettings()->setMouseSwitchModePenValue(20);
        m_window->BoardList()->addObject(board);
        m_server.ClearRequests();
        const auto thresholds = [&] {
            std::vector<std::string> tails;
            for (const std::string& bytes : RequestsOf(ZBSDKMsg::TOOL_MODE_SWITCH_THRESHOLD))
                tails.push_back(bytes.substr(bytes.size() - 12));
            return tails;
        };
        m_window->onMessageReceivedFromSettingsPage(11, QVariantList({6u, 55, 25}));
        ASSERT_TRUE(zbtest::Eventually([&] { return thresholds().size() == 1; }, kWaitMs));
        EXPECT_EQ(ThresholdBytes(6, 25, 55), thresholds()[0]);
        if (applied) {
            m_window->onChangesMadeToPages(false);
            m_window->on_applyButton_clicked();
        }
        m_window->close();
        // The window's deregistration comes last, after whatever the close put back.
        ASSERT_TRUE(zbtest::Eventually([&] { return !RequestsOf(ZBSDKMsg::DEREGISTER_WINDOW).empty(); }, kWaitMs));
        ASSERT_EQ(applied ? 1u : 2u, thresholds().size());
        if (!applied)
            EXPECT_EQ(ThresholdBytes(6, 20, 40), thresholds()[1]);
    }
}

}  // namespace main_window_stand_in_test
