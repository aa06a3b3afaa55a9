// Window messages of the legacy window "DIDAV50" as other programs send them through the
// inter-program transport: queries, setters seen in the settings, programs started by the launcher,
// board commands written to a board, and messages whose lParam would name another process's
// object, which change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CDidav50SDKWnd.h"
#include "CZENTABoard.h"
#include "LauncherTestSupport.h"
#include "LegacyAppsTestSupport.h"
#include "LegacyFrame.h"
#include "LegacyTestSupport.h"
#include "OldSocketHeedraApp.h"
#include "WindowMessages.h"

using launchertest::Call;
using legacytest::PumpUntil;

namespace {

const HWND kDidav50Window = FindWindowClassID(L"DIDAV50");

// The payloads of the frames written to a device, in order.
std::vector<std::vector<unsigned char>> Payloads(boardtest::FakeConnection& device)
{
    std::vector<std::vector<unsigned char>> payloads;
    for (const std::vector<unsigned char>& packet : device.Written()) {
        if (packet.size() < LegacyFrame::kFrameSize)
            continue;
        const unsigned char* frame = packet.data() + packet.size() - LegacyFrame::kFrameSize;
        const int offset = LegacyFrame::PayloadOffset(LegacyFrame::DetermineFrameMode(frame));
        if (offset >= 0)
            payloads.emplace_back(frame + offset, frame + offset + 4);
    }
    return payloads;
}

class Didav50MessagesTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        theApp_G.m_oldWndSDK.CreateDIDAV50Wnd();
    }
    void TearDown() override
    {
        legacyapps::RemoveAll();
        Window().DestroyMainWindow();
        Window().SetClock(nullptr);
        boardtest::ResetBoards();
        LauncherTest::TearDown();
    }

    static CDidav50SDKWnd& Window() { return *theApp_G.m_oldWndSDK.GetDidav50SDK(); }
    static CServiceSettings& Settings() { return boardtest::Settings(); }

    // Sends the message as another program does.
    static void Post(UINT message, UINT wParam, LONG lParam)
    {
        ASSERT_TRUE(PostMessage(kDidav50Window, message, wParam, lParam)) << message;
    }
    bool Logged(const std::string& line) { return PumpUntil([&] { return m_log.Count(line) > 0; }); }

    // A board on line (its object in its record; its thread never runs), projected or not; what
    // it writes goes to `device` when given (the record owns it).
    static CZENTABoard* OnlineBoard(const wchar_t* path, bool projected, boardtest::FakeConnection* device = nullptr)
    {
        const int number = device ? boardtest::AddBoard(device) : boardtest::AddBoard(path);
        Settings().SetBoardIsProjected(number, projected);
        auto* board = new CZENTABoard(number);
        Settings().SetBoardCZENTABoardPtr(number, board);
        return board;
    }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
};

TEST_F(Didav50MessagesTest, ToolQueriesAnswerForTheProjectedPen)
{
    CZENTABoard* board = OnlineBoard(L"/dev/didav50-tools", true);
    const int number = board->GetBoardNumber();
    Settings().SetBoardToolColor(number, 3, 0x0000FF);
    Settings().SetBoardToolColor(number, 12, 0x00FF00);
    Settings().SetBoardToolWidth(number, 3, 5);
    Settings().SetBoardToolWidth(number, 12, 9);
    const UINT kColour = 1029;
    const UINT kThickness = 1030;

    struct Case {
        unsigned short pen;
        UINT query;
        long expected;
        const char* line;
    };
    const Case cases[] = {
        {3, kColour, 0x0000FF, "OnQueryColorMsg(12) = 0x000000ff Board 1"},
        {7, kColour, 0x00FF00, "OnQueryColorMsg(12) = 0x0000ff00 Board 1"},
        {3, kThickness, 5, "OnQueryThicknessMsg(12) = 5"},
        {7, kThickness, 9, "OnQueryThicknessMsg(12) = 9"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.line);
        board->SetCurrentTool(entry.pen);
        Post(entry.query, 0, 12);
        EXPECT_TRUE(Logged(entry.line));
        EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, entry.query, 0, 12), entry.expected);
    }
}

TEST_F(Didav50MessagesTest, EraserSizeAndBoardCountQueries)
{
    CZENTABoard* board = OnlineBoard(L"/dev/didav50-eraser", true);
    const int number = board->GetBoardNumber();
    Settings().SetBoardEraserAutoSize(number, false);
    Settings().SetBoardEraserSize(number, ERASERSIZE(3));
    Settings().SetBoardOtherEraserSize(number, 10);
    Settings().SetBoardIsEnabled(number, true);
    Settings().SetBoardStatus(number, BOARD_STATUS_OPEN);

    Post(1031, 0, 0);
    EXPECT_TRUE(Logged("OnQueryEraserSizeMsg() = (10,10)"));
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, 1031, 0, 0), 10 + (10 << 16));
    Post(RegisterWindowMessage(L"GET_ZENTA_BOARD_COUNT"), 0, 0);
    EXPECT_TRUE(Logged("OnQueryBoardCount() = 1"));
    // Accepted and nothing done.
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, 1090, 4, 5), 0);
}

TEST_F(Didav50MessagesTest, SettersReachTheSettings)
{
    CZENTABoard* board = OnlineBoard(L"/dev/didav50-setters", true);
    const int number = board->GetBoardNumber();
    Post(1083, 0x123456, 4);
    Post(1085, 7, 4);
    Post(1087, 2, 4);
    Post(1088, 1, 4);
    Post(1116, 2, 3);
    Post(1117, number, 6);
    EXPECT_TRUE(PumpUntil([&] {
        return Settings().GetBoardToolColor(number, 4) == 0x123456 && Settings().GetBoardToolWidth(number, 4) == 7 &&
               Settings().GetBoardToolIsTransparent(number, 4) && Settings().GetBoardToolIsFilled(number, 4) &&
               Settings().GetDisplayRows() == 2 && Settings().GetDisplayColumns() == 3 &&
               Settings().GetBoardPenTrayStripButtonCount(number) == 6;
    }));
    EXPECT_EQ(Settings().GetFTToolColor(), 0x123456u);
    EXPECT_EQ(Settings().GetFTToolWidth(), 7u);
    EXPECT_TRUE(Settings().GetFTToolTransparent());
    EXPECT_TRUE(Settings().GetFTToolFilled());

    Post(1084, 0, 5);
    EXPECT_TRUE(Logged("OnSetCurrentPenNumber 5"));
    EXPECT_EQ(Settings().GetFTCurrentTool(), 5u);
    EXPECT_EQ(board->GetCurrentTool(), 5);
}

TEST_F(Didav50MessagesTest, ProgramsStartThroughTheLauncher)
{
    OnlineBoard(L"/dev/didav50-launch", false);
    struct Case {
        UINT message;
        const char* line;
        const char* program;
        Call arguments;
    };
    const Case cases[] = {
        {1040, "OnOrient", "drivers/bin/Veraze", {"8", "1"}},
        {1045, "OnToolConfigure", "drivers/bin/Tunewell", {"4"}},
        {1056, "OnPortConfigure", "drivers/bin/Tunewell", {"1"}},
        {1086, "OnKeyboard", "drivers/bin/Keyglass", {}},
        {1071, "OnQuillonCapture", "editor/bin/Screen Capture", {}},
        {1127, "OnQuillon", "editor/bin/quillon", {}},
        {1128, "OnHoverdeck", "drivers/bin/Hoverdeck", {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.program);
        Call expected{Stub(entry.program)};
        expected.insert(expected.end(), entry.arguments.begin(), entry.arguments.end());
        Post(entry.message, 0, 0);
        // Handled on this thread, which the launch's wait does not turn.
        EXPECT_TRUE(Logged(entry.line));
        EXPECT_EQ(Calls(1), std::vector<Call>{expected});
    }
}

TEST_F(Didav50MessagesTest, KeyboardAndScreenCaptureStartAtMostOnceASecond)
{
    uint64_t now = 5000;
    Window().SetClock([&now] { return now; });
    const std::string keyboard = Stub("drivers/bin/Keyglass");
    const std::string capture = Stub("editor/bin/Screen Capture");
    for (UINT message : {1086u, 1071u, 1086u, 1071u})
        CDidav50SDKWnd::MainWndProc(kDidav50Window, message, 0, 0);
    EXPECT_EQ(Calls(2), (std::vector<Call>{{keyboard}, {capture}}));
    now += CDidav50SDKWnd::START_INTERVAL_MS - 1;
    CDidav50SDKWnd::MainWndProc(kDidav50Window, 1086, 0, 0);
    now += 1;
    CDidav50SDKWnd::MainWndProc(kDidav50Window, 1086, 0, 0);
    EXPECT_EQ(Calls(1), std::vector<Call>{{keyboard}});
}

TEST_F(Didav50MessagesTest, BoardCommandsAreWrittenToTheBoard)
{
    auto* device = new boardtest::FakeConnection(boardtest::ConnectionInfo(L"/dev/didav50-bar"));
    const int number = OnlineBoard(L"/dev/didav50-bar", true, device)->GetBoardNumber();
    struct Case {
        UINT message;
        LONG value;
        std::vector<unsigned char> payload;
    };
    const Case cases[] = {
        {1095, 0, {0x80, 0x00, 0x00, 0x00}},
        {1110, 0x40, {0x80, 0x05, 0x01, 0x40}},
        {1115, 9, {0x80, 0x0A, 0x01, 9}},
        {1132, 3, {0x80, 0x11, 0x01, 3}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.message);
        const size_t before = Payloads(*device).size();
        Post(entry.message, number, entry.value);
        ASSERT_TRUE(PumpUntil([&] { return Payloads(*device).size() > before; }));
        EXPECT_EQ(Payloads(*device).back(), entry.payload);
    }
    // Boards without object or record: nothing is sent.
    const size_t written = Payloads(*device).size();
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, 1110, number + 1, 0x40), 0);
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, 1110, 0, 0x40), 0);
    EXPECT_EQ(Payloads(*device).size(), written);
}

TEST_F(Didav50MessagesTest, MessagesNamingAnotherProcesssObjectsChangeNothing)
{
    auto socketApps = [] {
        int count = 0;
        ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
        for (ZBHeedraApp* app = theApp_G.m_oldWndSDK.HeedraAppList().First(); app; app = app->Next())
            count += dynamic_cast<Brd50HeedraApp*>(app) != nullptr;
        return count;
    };
    const int before = socketApps();
    for (UINT message : {74u, 1106u, 1107u})
        Post(message, 0x1234, 0x10000);
    Post(1081, 3, 8);
    for (const char* line : {"Message 74 from another program refused.", "Message 1106 from another program refused.",
                             "Message 1107 from another program refused.",
                             "Message 1081 from another program ignored."})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(socketApps(), before);
    // In process, they carry no pointer either.
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, 74, 0x1234, 0x10000), 0);
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, 1106, 0x1234, 0x10000), 0);
}

TEST_F(Didav50MessagesTest, ApplicationRegisteredTwiceIsOneAndDeregistrationRemovesIt)
{
    const LONG window = 0x44;
    for (int i = 0; i < 2; ++i)
        CDidav50SDKWnd::MainWndProc(kDidav50Window, 1034, 0x600, window);
    std::vector<Brd50HeedraApp*> apps = legacyapps::Apps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0]->GetAppWindow(), reinterpret_cast<HWND>(uintptr_t{window}));
    EXPECT_EQ(apps[0]->GetProjClientMsg(), 0x600u);
    // Each deregistration message removes it.
    for (UINT message : {1037u, 1039u, 1043u}) {
        SCOPED_TRACE(message);
        CDidav50SDKWnd::MainWndProc(kDidav50Window, 1034, 0x600, window);
        ASSERT_EQ(legacyapps::Apps().size(), 1u);
        CDidav50SDKWnd::MainWndProc(kDidav50Window, message, 0, window);
        EXPECT_TRUE(legacyapps::Apps().empty());
    }
}

}  // namespace
