// Touch-frame, button-panel and controller events of the board: serial-number texts, frame
// calibration events, blocked button commands, camera-bar resets and the software version check,
// the board's log line, display power saving, and the resets a controller gets on close.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "BoardTestsSdkClient.h"
#include "C2i1bStringMessage.h"
#include "CAppPathUtils.h"
#include "CDidav50SDKWnd.h"
#include "CIPCServer.h"
#include "CMouseHandler.h"
#include "FamilyProcedures.h"
#include "IIPCEventInterface.h"
#include "IZBEnumerator.h"
#include "LauncherTestSupport.h"
#include "LegacyTestSupport.h"
#include "NetNamespace.h"
#include "RecordingMouse.h"
#include "Sp2TestSupport.h"
#include "WindowMessages.h"

namespace boardevents {
namespace {

using boardtest::Settings;

// A board whose legacy analyser the test drives as its device would.
class EventsBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    // A tool bar with projector 1.
    void ReportQBarPresent() { DecodeQBarMessage(0x00, 1, 1); }
    void ReportQBarPower(unsigned char on) { DecodeQBarMessage(0x09, on, 0); }
};

// The window of the display's control program: records the display commands (command, value)
// it is posted while it lives.
class DisplayControlWindow : public IIPCEventInterface {
public:
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        if (message != RegisterWindowMessage(L"ZENTA_PLASMA_CONTROL_MSG") || count != 2)
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        m_commands.push_back({arguments[0], arguments[1]});
    }
    std::vector<std::vector<int>> Commands()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_commands;
    }

private:
    std::mutex m_lock;
    std::vector<std::vector<int>> m_commands;  // guarded by m_lock
    CIPCServer m_server{FindWindowClassID(L"ZENTA_PLASMA_CONTROL_CLASS"), this};
};

class BoardControllerEventsTest : public BoardEventsFixture {
protected:
    ~BoardControllerEventsTest() override { theApp_G.m_hal.m_pEnumerator = savedEnumerator; }

    std::unique_ptr<EventsBoard> OpenBoard(const wchar_t* path, bool protocol2 = false, unsigned short product = 1)
    {
        connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path, ZB_PORT_NONE, product));
        const int board = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(board, protocol2);
        connection->Open();
        return std::make_unique<EventsBoard>(board);
    }
    static void Deliver(CZENTABoard& board, const ConnectionBytes& frame)
    {
        ConnectionBytes bytes{0};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        CZBIOPacket packet;
        packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        board.OnReadEvent(&packet);
    }
    // The pieces written since `from`.
    std::vector<ConnectionBytes> WrittenSince(boardtest::FakeConnection& written, size_t from)
    {
        const std::vector<ConnectionBytes> all = written.Written();
        return std::vector<ConnectionBytes>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
    static bool Holds(const ConnectionBytes& piece, const ConnectionBytes& part)
    {
        return std::search(piece.begin(), piece.end(), part.begin(), part.end()) != piece.end();
    }

    boardtest::FakeConnection* connection = nullptr;  // owned by the board record
    IZBEnumerator* const savedEnumerator = theApp_G.m_hal.m_pEnumerator;
    TableEnumerator enumerator;
};

RUN_CASES_INSIDE_NET_NAMESPACE(BoardControllerEventsTest, BoardButtonProgramsTest);

TEST_F(BoardControllerEventsTest, TouchFrameSerialNumbersAreStoredLoggedAndSent)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    auto board = OpenBoard(L"/dev/zb-events-serial");
    const int number = board->GetBoardNumber();
    const struct {
        unsigned int product;
        unsigned long serial;
        const wchar_t* text;
    } cases[] = {
        {4100, 12345, L"012345"},
        {4101, 7, L"000007"},
        {1, 12345, L"1-0012345"},
        {4102, 1234567, L"4102-1234567"},
    };
    for (const auto& c : cases) {
        CSmartPointer<MessageIntf> event;
        C2i1bStringMessage::CreateW(&event, ZBSDKCatalogue::Id(76), 16, number, 0, false, c.text);
        EXPECT_EQ(Events([&] { board->OnFPSerialNumber(c.product, c.serial); }),
                  (std::vector<std::string>{zbtest::MessageBytes(*event)}));
        EXPECT_EQ(Settings().GetBoardUSBSerialNumber(number), CAtlString(c.text));
        const std::string line = Port(*board) + ": Serial Number: " +
                                 MakeUTF8StringFromUnicodeString(CAtlString(c.text)).GetString();
        EXPECT_EQ(1u, log.Count(line)) << line;
    }
}

TEST_F(BoardControllerEventsTest, FrameCalibrationStepsReachClients)
{
    auto board = OpenBoard(L"/dev/zb-events-calibration", false, 105);  // a touch frame
    const int number = board->GetBoardNumber();
    auto ints = [](int offset, std::vector<int> values) {
        CVariableIntMessage message(ZBSDKCatalogue::Id(offset), static_cast<int>(values.size()), values.size() > 0 ? values[0] : 0,
                                    values.size() > 1 ? values[1] : 0, values.size() > 2 ? values[2] : 0);
        return zbtest::MessageBytes(message);
    };
    auto point = [&](int count, int index, float x, float y) {
        const CVariableData list(5, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(number),
                                 CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(count),
                                 CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(index),
                                 CVariableData::DATA_TYPE_FLOAT, static_cast<double>(x), CVariableData::DATA_TYPE_FLOAT,
                                 static_cast<double>(y));
        CVariableDataAsyncMessage message(ZBSDKCatalogue::Id(308), &list);
        return zbtest::MessageBytes(message);
    };
    EXPECT_EQ(Events([&] { board->OnFPCalibrationStarted(); }), (std::vector<std::string>{ints(304, {number})}));
    EXPECT_EQ(Events([&] { board->OnFPCalibrationCanceled(); }), (std::vector<std::string>{ints(305, {number})}));
    EXPECT_EQ(Events([&] { board->OnFPCalibrationStatus(2, 5); }), (std::vector<std::string>{ints(307, {number, 2, 5})}));
    float points[2][2] = {{10.5f, 20.0f}, {30.0f, 40.25f}};
    EXPECT_EQ(Events([&] { board->OnFPCalibrationPoints(2, points); }),
              (std::vector<std::string>{point(2, 1, 10.5f, 20.0f), point(2, 2, 30.0f, 40.25f)}));
    EXPECT_EQ(Events([&] { board->OnFPBuzzerTime(12); }), (std::vector<std::string>{IntHardwareParameter(number, 1, 12)}));
    EXPECT_TRUE(Events([&] { board->OnFPReportMode(3); }).empty());

    // Finished: the frame reports in its mode again, or not at all while the board is muted.
    auto* frameConnection = connection;
    auto twin = OpenBoard(L"/dev/zb-events-calibration-twin", false, 105);
    Settings().SetBoardCalvenneOutputReportMode(number, 6);
    for (bool muted : {false, true}) {
        Settings().SetBoardMute(number, muted);
        EXPECT_EQ(Events([&] { board->OnFPCalibrationFinished(); }), (std::vector<std::string>{ints(306, {number})}));
        twin->SetFPReportMode(muted ? 0 : 6);
        EXPECT_EQ(frameConnection->Written().back(), connection->Written().back()) << muted;
    }
}

TEST_F(BoardControllerEventsTest, ButtonCommandsWithASecondByteAreBlockedButTheSleepCommand)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    theApp_G.m_mouseHandler.reset(new CMouseHandler());
    auto board = OpenBoard(L"/dev/zb-events-buttons");
    board->OnZENTABoardCommand(3, 1, 0);
    EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
    EXPECT_EQ(1u, log.Count(Port(*board) + ":  Spurious Tunewell button command blocked with last byte 0x01 "
                            "(command = 0x03)"));
    board->OnZENTABoardCommand(6, 1, 0);
    EXPECT_EQ(0u, log.Count("(command = 0x06)"));
    const struct {
        unsigned char command;
        ZENTABoardPrivate::NEXTMOUSECLICK click;
    } clicks[] = {{3, ZENTABoardPrivate::RIGHT_MOUSE_CLICK},
                  {4, ZENTABoardPrivate::MIDDLE_MOUSE_CLICK},
                  {5, ZENTABoardPrivate::FLOAT_MOUSE_CLICK}};
    for (const auto& c : clicks) {
        board->OnZENTABoardCommand(c.command, 0, 0);
        EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), c.click) << int(c.command);
    }
    theApp_G.m_mouseHandler.reset();
}

// A right or middle next click that a board command sets is announced with a bubble (board 0,
// kind 0 or 2); the next press takes it back (kind 1) once. A float click gets no bubble.
TEST_F(BoardControllerEventsTest, ARightOrMiddleNextClickShowsABubbleThatTheNextPressTakesBack)
{
    pointertest::RecordingMouse mouse;
    theApp_G.m_mouseHandler.reset(new CMouseHandler());
    CMouseHandler& handler = *theApp_G.m_mouseHandler;
    handler.SetIMouse(&mouse);
    auto board = OpenBoard(L"/dev/zb-events-bubble");
    auto bubble = [](int kind) {
        CVariableIntMessage message(ZBSDKCatalogue::Id(178), 2, 0, kind);
        return std::vector<std::string>{zbtest::MessageBytes(message)};
    };
    auto press = [&] {
        return Only(Events([&] {
                        handler.MouseButtonDown(5, {40, 50}, 0, false, 0);
                        handler.MouseButtonUp(5, {40, 50});
                    }),
                    {178});
    };
    const struct {
        unsigned char command;
        std::vector<std::string> shown;
        std::vector<std::string> takenBack;
    } cases[] = {{3, bubble(0), bubble(1)}, {4, bubble(2), bubble(1)}, {5, {}, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(Only(Events([&] { board->OnZENTABoardCommand(c.command, 0, 0); }), {178}), c.shown)
            << int(c.command);
        EXPECT_EQ(press(), c.takenBack) << int(c.command);
        EXPECT_TRUE(press().empty()) << int(c.command);
    }
    theApp_G.m_mouseHandler.reset();
}

// The sleep command goes to the legacy board window, which passes it to the projected boards: the
// display's control program is told to sleep while the command's second byte is set, to wake
// when it is 0.
TEST_F(BoardControllerEventsTest, TheSleepCommandReachesTheDisplayThroughTheLegacyWindow)
{
    legacytest::QtApplication application;
    ASSERT_NE(theApp_G.m_oldWndSDK.CreateDIDAV50Wnd(), nullptr);
    DisplayControlWindow display;
    auto board = OpenBoard(L"/dev/zb-events-sleep");
    const int number = board->GetBoardNumber();
    Settings().SetBoardIsProjected(number, true);
    Settings().SetBoardCZENTABoardPtr(number, board.get());
    const struct {
        unsigned char b2;
        std::vector<int> posted;  // display command and value
    } cases[] = {{1, {20, 0}}, {0, {21, 0}}, {0x80, {20, 0}}};
    for (const auto& c : cases) {
        const size_t before = display.Commands().size();
        board->OnZENTABoardCommand(6, c.b2, 0);
        ASSERT_TRUE(legacytest::PumpUntil([&] { return display.Commands().size() > before; })) << int(c.b2);
        EXPECT_EQ(display.Commands().back(), c.posted) << int(c.b2);
    }
    Settings().SetBoardCZENTABoardPtr(number, nullptr);
    theApp_G.m_oldWndSDK.GetDidav50SDK()->DestroyMainWindow();
}

// Before the display is told to sleep or wake, its tool bar gets the power state when the state it
// last reported differs.
TEST_F(BoardControllerEventsTest, DisplaySleepTellsTheToolBarWhenItsPowerDiffers)
{
    auto board = OpenBoard(L"/dev/zb-events-display-sleep");
    auto* barConnection = connection;
    auto twin = OpenBoard(L"/dev/zb-events-display-sleep-twin");
    auto* twinConnection = connection;
    board->ReportQBarPresent();
    twin->ReportQBarPresent();
    auto powerState = [&](unsigned char on) {
        twin->SendSetQBarPowerState(on);
        return twinConnection->Written().back();
    };
    const struct {
        int reported;  // the bar's last power report, -1 for none
        bool on;
        int written;  // -1: nothing, else the power state sent
    } cases[] = {{0, true, 1}, {1, true, -1}, {1, false, 0}, {0, false, -1}};
    for (const auto& c : cases) {
        if (c.reported >= 0)
            board->ReportQBarPower(static_cast<unsigned char>(c.reported));
        const size_t from = barConnection->Written().size();
        board->OnDisplaySleep(c.on);
        const std::vector<ConnectionBytes> written = WrittenSince(*barConnection, from);
        if (c.written < 0) {
            EXPECT_TRUE(written.empty()) << c.reported << " " << c.on;
        } else {
            ASSERT_EQ(1u, written.size()) << c.reported << " " << c.on;
            EXPECT_EQ(written[0], powerState(static_cast<unsigned char>(c.written))) << c.reported << " " << c.on;
        }
    }
}

// The legacy board window with the launcher's stub programs, and a board on line whose button
// panel the test plays.
class BoardButtonProgramsTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        ASSERT_NE(theApp_G.m_oldWndSDK.CreateDIDAV50Wnd(), nullptr);
    }
    void TearDown() override
    {
        Window().DestroyMainWindow();
        boardtest::ResetBoards();
        LauncherTest::TearDown();
    }
    static CDidav50SDKWnd& Window() { return *theApp_G.m_oldWndSDK.GetDidav50SDK(); }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
};

// Commands 0, 1, 2, 7 and 8 reach their programs through the legacy board window; with a second
// byte they are blocked on the board and never posted.
TEST_F(BoardButtonProgramsTest, ProgramCommandsStartTheirProgramsUnlessASecondByteBlocksThem)
{
    const int number = boardtest::AddBoard(L"/dev/zb-events-button-programs");
    Settings().SetBoardIsProjected(number, false);
    auto* board = new CZENTABoard(number);
    Settings().SetBoardCZENTABoardPtr(number, board);  // deleted with the boards
    const std::string port = CAtlStringToAscii(board->GetFriendlyPortName());
    const struct {
        unsigned char command;
        const char* program;
        launchertest::Call arguments;
    } cases[] = {
        {0, "drivers/bin/Veraze", {"8", std::to_string(number)}},  // orientation of the current board
        {1, "editor/bin/quillon", {}},
        {2, "drivers/bin/Hoverdeck", {}},
        {7, "drivers/bin/Keyglass", {}},
        {8, "editor/bin/Screen Capture", {}},
    };
    std::vector<launchertest::Call> expected;
    for (const auto& c : cases) {
        expected.push_back({Stub(c.program)});
        expected.back().insert(expected.back().end(), c.arguments.begin(), c.arguments.end());
    }
    std::sort(expected.begin(), expected.end());

    // Blocked: only logged. The window takes a message posted after them once it has taken
    // whatever came before, so by then any post of theirs has started its program too.
    for (const auto& c : cases)
        board->OnZENTABoardCommand(c.command, 0x01, 0);
    const std::string settingsProgram = Stub("drivers/bin/Tunewell");
    ASSERT_TRUE(PostMessage(FindWindowClassID(L"DIDAV50"), 1045, 0, 0));
    ASSERT_TRUE(legacytest::PumpUntil([&] { return m_log.Count("OnToolConfigure") > 0; }));
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{settingsProgram, "4"}}));
    for (const auto& c : cases)
        EXPECT_EQ(1, m_log.Count(port + ":  Spurious Tunewell button command blocked with last byte 0x01 (command = 0x0" +
                                 std::to_string(c.command) + ")"))
            << int(c.command);

    // Without it each command starts its program once (the keyboard and the screen capture,
    // which start at most once a second, for the first time in the test).
    for (const auto& c : cases)
        board->OnZENTABoardCommand(c.command, 0, 0);
    ASSERT_TRUE(legacytest::PumpUntil([&] { return Records().size() >= std::size(cases); }, 10000));
    EXPECT_EQ(Calls(std::size(cases)), expected);
}

TEST_F(BoardControllerEventsTest, CameraBarResetsAreLoggedWithTheirWords)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    auto board = OpenBoard(L"/dev/zb-events-reset");
    const struct {
        unsigned char target, kind, stage, aborted;
        const char* line;
    } cases[] = {
        {8, 1, 0, 1, ": Kavio Master reset bootloader aborted."},
        {8, 0, 1, 1, ": Kavio Master reset application code ."},
        {2, 1, 2, 0, ": Kavio Camera 2 reset application code ."},
        {3, 1, 3, 0, ": Kavio Camera 3 reset manufacturing code ."},
        {1, 0, 5, 0, ": Kavio Camera 1 reset bootloader ."},
        {0, 1, 7, 1, ": Kavio Camera 0 reset  aborted."},
    };
    for (const auto& c : cases) {
        board->OnKavioResetCommand(c.target, c.kind, c.stage, c.aborted);
        EXPECT_EQ(1u, log.Count(Port(*board) + c.line)) << c.line;
    }
}

TEST_F(BoardControllerEventsTest, TheRequiredSoftwareVersionIsComparedPartByPart)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    auto board = OpenBoard(L"/dev/zb-events-version");
    unsigned long high = 0, low = 0;
    CAppPathUtils::GetAppVersion(high, low);
    const int a = static_cast<int>(high >> 16), b = static_cast<int>(high & 0xFFFF), c = static_cast<int>(low >> 16);
    const std::string have = std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
    const struct {
        int major, minor, build;
        bool upgrade;
    } cases[] = {
        {a, b, c + 1, true},
        {a, b + 1, 0, true},
        {a + 1, 0, 0, true},
        {a, b, c, false},
        {a - 1, b + 5, c + 5, false},
    };
    for (const auto& v : cases) {
        board->OnArbxMinSWVersion(v.major, v.minor, v.build);
        const std::string wanted = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
        const std::string line = v.upgrade ? ": Warning: Kavio technology requires " + wanted +
                                                 " or later of ZENTA Board software. You have " + have + " and need to upgrade."
                                           : ": Kavio technology requires version " + wanted +
                                                 " or later of ZENTA Board software. You have " + have + ".";
        EXPECT_EQ(1u, log.Count(Port(*board) + line)) << line;
    }
}

TEST_F(BoardControllerEventsTest, TheBoardsLogLineCarriesItsPortAndIsCut)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    auto board = OpenBoard(L"/dev/zb-events-trace");
    board->ServiceLogTraceNormal(L"camera %d answered %s", 3, L"late");
    EXPECT_EQ(1u, log.Count(Port(*board) + ":  camera 3 answered late"));
    const std::wstring longText(400, L'x');
    board->ServiceLogTraceNormal(L"%s!", longText.c_str());
    const std::string prefix = Port(*board) + ":  ";
    EXPECT_EQ(1u, log.Count(prefix + std::string(255 - prefix.size(), 'x') + "\r"));
    EXPECT_EQ(0u, log.Count("x!"));
}

TEST_F(BoardControllerEventsTest, TheToolBarDisplayIsSwitchedOffOnceTheScreenSaverRanLongEnough)
{
    auto board = OpenBoard(L"/dev/zb-events-power");
    auto* barConnection = connection;
    auto twin = OpenBoard(L"/dev/zb-events-power-twin");
    auto* twinConnection = connection;
    const int number = board->GetBoardNumber();
    board->ReportQBarPresent();
    twin->ReportQBarPresent();
    Settings().SetBoardDisplayDelayTime(number, 600000);
    uint32_t now = 1000;
    board->SetTickSource([&] { return now; });
    auto powerState = [&](unsigned char on) {
        twin->SendSetQBarPowerState(on);
        return twinConnection->Written().back();
    };
    const struct {
        uint32_t at;
        int event;
        int written;  // -1: nothing, else the power state sent
    } steps[] = {
        {1000, 1, -1},    // the count starts
        {2000, 1, -1},    // before the delay: nothing while the display is on
        {601000, 1, -1},  // exactly the delay: not yet
        {601001, 1, 0},   // off
        {700000, 1, -1},  // off already (the bar reports power off)
        {700001, 2, 1},   // the screen saver ended: on
        {700002, 2, -1},  // on already
    };
    for (const auto& step : steps) {
        now = step.at;
        const size_t from = barConnection->Written().size();
        board->EventNotify(step.event);
        const std::vector<ConnectionBytes> written = WrittenSince(*barConnection, from);
        if (step.written < 0) {
            EXPECT_TRUE(written.empty()) << step.at;
        } else {
            ASSERT_EQ(1u, written.size()) << step.at;
            EXPECT_EQ(written[0], powerState(static_cast<unsigned char>(step.written))) << step.at;
        }
    }
    // Event 3 switches the display off at once when asked to.
    const size_t from = barConnection->Written().size();
    board->EventNotify(3);
    EXPECT_TRUE(WrittenSince(*barConnection, from).empty());
    Settings().SetBoardDisplayForceOff(number, true);
    board->EventNotify(3);
    ASSERT_EQ(1u, WrittenSince(*barConnection, from).size());
    EXPECT_EQ(barConnection->Written().back(), powerState(0));
    // A board without a tool bar does nothing.
    auto plain = OpenBoard(L"/dev/zb-events-power-plain");
    Settings().SetBoardDisplayDelayTime(plain->GetBoardNumber(), 600000);
    plain->SetTickSource([&] { return now; });
    const size_t plainFrom = connection->Written().size();
    plain->EventNotify(1);
    now += 700000;
    plain->EventNotify(1);
    EXPECT_EQ(plainFrom, connection->Written().size());
}

TEST_F(BoardControllerEventsTest, ANewToolBarBoardsFirstCheckWithoutScreenSaverSwitchesItsDisplayOn)
{
    auto board = OpenBoard(L"/dev/zb-events-power-start");
    auto* barConnection = connection;
    board->ReportQBarPresent();
    Settings().SetBoardDisplayDelayTime(board->GetBoardNumber(), 600000);
    size_t from = barConnection->Written().size();
    board->EventNotify(2);
    const std::vector<ConnectionBytes> written = WrittenSince(*barConnection, from);
    board->SendSetQBarPowerState(1);
    ASSERT_EQ(1u, written.size());
    EXPECT_EQ(written[0], barConnection->Written().back());
    from = barConnection->Written().size();
    board->EventNotify(2);
    EXPECT_TRUE(WrittenSince(*barConnection, from).empty()) << "on already";
}

TEST_F(BoardControllerEventsTest, ControllersGoBackToMouseModeByTheirDeviceType)
{
    theApp_G.m_hal.m_pEnumerator = &enumerator;
    auto board = OpenBoard(L"/dev/zb-events-hid", true);
    board->SetModelNumber(0x01);  // device type 1
    board->SetBoardModelNumber(143);  // the device table the test gives does not name the model
    sp2test::RecordingAnalyzer reference;
    reference.SetModelNumber(0x01);
    reference.TakeSent();
    reference.SendResetToHIDMouseMode();
    const ConnectionBytes reset = reference.TakeSent().at(0);
    unsigned char pellion = 0;
    ASSERT_TRUE(CSerialProtocol2StreamAnalyzer::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(153, pellion));
    const struct {
        const char* name;
        unsigned char deviceType;  // 0: no table entry
        ConnectionBytes version;             // the controller's application version reply (d3, d4, d5)
        bool result;
        bool resets;
    } cases[] = {
        {"no table entry", 0, {}, false, false},
        {"type 1, no application version above 4.4097", 1, {}, true, false},
        {"pellion", pellion, {}, true, true},
        {"type 97", 97, {}, true, true},
        {"type 104", 104, {}, true, true},
        {"bellagon", 0x62, {}, true, true},
        {"type 2", 2, {}, true, false},
        // Type 1 by the application version it reports: major 4 with minor and build packed
        // above 0x1001, or any major above 4.
        {"type 1, application 4.0.255", 1, {4, 0, 255}, true, false},
        {"type 1, application 3.255.255", 1, {3, 255, 255}, true, false},
        {"type 1, application 4.1.0", 1, {4, 1, 0}, true, true},
        {"type 1, application 5.0.0", 1, {5, 0, 0}, true, true},
        {"type 1, back to application 4.0.17", 1, {4, 0, 17}, true, false},
    };
    for (const auto& c : cases) {
        if (c.deviceType)
            enumerator.Map(143, c.deviceType);
        else
            enumerator.list.Clear();
        if (!c.version.empty()) {
            // The controller names its device type, then reports its application version.
            board->SetModelNumber(c.deviceType);
            Deliver(*board, sp2test::Frame(0x80, {c.deviceType, 0, 3, c.version[0], c.version[1], c.version[2], 0}));
        }
        const size_t from = connection->Written().size();
        EXPECT_EQ(c.result, board->ResetBoardToHIDMouseMode()) << c.name;
        const std::vector<ConnectionBytes> written = WrittenSince(*connection, from);
        EXPECT_EQ(c.resets ? 1u : 0u, written.size()) << c.name;
        if (c.resets && !written.empty())
            EXPECT_TRUE(Holds(written[0], reset)) << c.name;
    }
    // A legacy board never resets.
    auto legacy = OpenBoard(L"/dev/zb-events-hid-legacy", false);
    EXPECT_FALSE(legacy->ResetBoardToHIDMouseMode());
}

TEST_F(BoardControllerEventsTest, ModelsWithMultiPointerModeLeaveItOnClose)
{
    auto board = OpenBoard(L"/dev/zb-events-multipointer", true);
    const auto number = static_cast<unsigned short>(board->GetBoardNumber());
    sp2test::RecordingAnalyzer reference;
    reference.SendDeviceControlMultiPointer(false);
    const ConnectionBytes off = reference.TakeSent().at(0);
    for (unsigned char model : {143, 152, 154}) {
        board->SetBoardModelNumber(model);
        Settings().SetMultiPointerModeSetting(number, true);
        Settings().SaveMultiPointerModeSetting(number);
        const size_t from = connection->Written().size();
        board->ResetMultiPointerMode();
        const std::vector<ConnectionBytes> written = WrittenSince(*connection, from);
        Settings().LoadMultiPointerModeSetting(number);
        if (model == 143) {
            EXPECT_TRUE(written.empty());
            EXPECT_TRUE(Settings().GetMultiPointerModeSetting(number));
        } else {
            ASSERT_EQ(1u, written.size()) << int(model);
            EXPECT_TRUE(Holds(written[0], off)) << int(model);
            EXPECT_FALSE(Settings().GetMultiPointerModeSetting(number)) << int(model);
        }
    }
}

TEST_F(BoardControllerEventsTest, MultiPointerModeChangesReachClients)
{
    auto board = OpenBoard(L"/dev/zb-events-mode", true);
    EXPECT_EQ(Events([&] { board->OnArbxMultPointerModeChange(true); }),
              (std::vector<std::string>{TwoInts(124, board->GetBoardNumber(), 1)}));
}

}  // namespace
}  // namespace boardevents
