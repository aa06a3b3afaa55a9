// The legacy window "DIDAV50": its address through the window emulation, the messages its
// listener hands it, the service's announcement to other programs, the projected-board and
// board-count queries, and the current instance.
#include <gtest/gtest.h>

#include <mutex>

#include "CAppPathUtils.h"
#include "CGlobals.h"
#include "CIPCServer.h"
#include "IIPCEventInterface.h"
#include "LegacyTestSupport.h"
#include "SettingsStore.h"
#include "WindowMessages.h"

using legacytest::PumpUntil;

namespace {

const HWND kDidav50Window = FindWindowClassID(L"DIDAV50");
const HWND kMarker = FindWindowClassID(L"MarkerUniqueClass");

// Records the messages an inter-program server receives (on the messaging thread).
class RecordingSink : public IIPCEventInterface {
public:
    struct Received {
        UINT message;
        int wParam;
        int lParam;
    };
    void OnIPCMessageReceived(UINT message) override { Add(Received{message, 0, 0}); }
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        Add(Received{message, count > 0 ? arguments[0] : 0, count > 1 ? arguments[1] : 0});
    }
    std::vector<Received> Messages()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_messages;
    }

private:
    void Add(const Received& received)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_messages.push_back(received);
    }
    std::mutex m_lock;
    std::vector<Received> m_messages;  // guarded by m_lock
};

class LegacyWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Window().DestroyMainWindow();
        theApp_G.m_serviceSettings.EmptyBoardList();
    }

    static CDidav50SDKWnd& Window() { return *theApp_G.m_oldWndSDK.GetDidav50SDK(); }

    // Three board records, loaded from the store as at start-up; the cases set their flags in
    // memory.
    static void AddThreeBoards()
    {
        for (int board = 1; board <= 3; ++board) {
            CAtlString key;
            key.Format(L"Software\\ZENTA Technologies\\ZENTA Board Drivers/Board%d", board);
            CAtlString path;
            path.Format(L"ttyS%d", board - 1);
            WritePreferenceString(0, key, L"DevicePath", path, L"");
            theApp_G.m_serviceSettings.LoadNewBoard(board);
        }
        ASSERT_EQ(theApp_G.m_serviceSettings.GetBoardCount(), 3);
    }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
};

TEST_F(LegacyWindowTest, WindowAnswersByNameOnceCreated)
{
    EXPECT_EQ(FindWindow(L"DIDAV50"), nullptr);
    EXPECT_EQ(theApp_G.m_oldWndSDK.CreateDIDAV50Wnd(), kDidav50Window);

    EXPECT_EQ(FindWindow(L"DIDAV50"), kDidav50Window);
    EXPECT_EQ(theApp_G.m_oldWndSDK.GetDIDAV50Wnd(), kDidav50Window);
    EXPECT_TRUE(Window().IsTimerRunning());

    Window().DestroyMainWindow();
    EXPECT_FALSE(Window().IsTimerRunning());
    EXPECT_EQ(FindWindow(L"DIDAV50"), nullptr);
}

TEST_F(LegacyWindowTest, EndOfTheEventLoopStopsTheListener)
{
    theApp_G.m_oldWndSDK.CreateDIDAV50Wnd();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
    EXPECT_FALSE(Window().IsTimerRunning());
    EXPECT_EQ(FindWindow(L"DIDAV50"), nullptr);
}

TEST_F(LegacyWindowTest, AnnouncementReachesListeningTopLevelWindows)
{
    theApp_G.m_oldWndSDK.CreateDIDAV50Wnd();
    RecordingSink marker;
    CIPCServer markerServer(kMarker, &marker);

    theApp_G.m_oldWndSDK.AnnounceToTheWorld();

    ASSERT_TRUE(PumpUntil([&] { return !marker.Messages().empty(); }));
    const RecordingSink::Received received = marker.Messages().front();
    EXPECT_EQ(received.message, OldWndSDK::m_uiBoardAlive);
    EXPECT_EQ(received.message, RegisterWindowMessage(L"BOARDALIVE"));
    EXPECT_EQ(received.wParam, 0);
    EXPECT_EQ(received.lParam, static_cast<int>(reinterpret_cast<uintptr_t>(kDidav50Window)));
}

TEST_F(LegacyWindowTest, AreYouMessageFromAnotherProgramIsAnsweredWithTheAnnouncement)
{
    theApp_G.m_oldWndSDK.CreateDIDAV50Wnd();
    RecordingSink marker;
    CIPCServer markerServer(kMarker, &marker);

    ASSERT_TRUE(PostMessage(kDidav50Window, RegisterWindowMessage(L"ARE_YOU_A_ZENTABOARD"), 7, 9));

    ASSERT_TRUE(PumpUntil([&] { return !marker.Messages().empty(); }));
    EXPECT_EQ(marker.Messages().front().message, OldWndSDK::m_uiBoardAlive);
    EXPECT_EQ(m_log.Count("OnRegisteredAreYouMessage(0x0007, 0x00000009)"), 1);
}

TEST_F(LegacyWindowTest, ProjectedQueryNamesTheFirstProjectedBoard)
{
    EXPECT_EQ(Window().OnQueryProjectedMsg(), 0);

    struct Case {
        const char* name;
        bool projected[3];  // boards 1 to 3
        long expected;
    };
    const Case cases[] = {
        {"none projected", {false, false, false}, 0},
        {"first projected", {true, false, false}, 1 | 1 << 16},
        {"boards 2 and 3 projected", {false, true, true}, 1 | 2 << 16},
        {"last projected", {false, false, true}, 1 | 3 << 16},
    };
    AddThreeBoards();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        for (int board = 1; board <= 3; ++board)
            theApp_G.m_serviceSettings.SetBoardIsProjected(board, entry.projected[board - 1]);
        EXPECT_EQ(Window().OnQueryProjectedMsg(), entry.expected);
        EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, CDidav50SDKWnd::MSG_QUERY_PROJECTED, 0, 0),
                  entry.expected);
    }
}

TEST_F(LegacyWindowTest, BoardCountQueryCountsEnabledBoardsOnLineOrRemote)
{
    struct Board {
        bool enabled;
        BOARD_STATUS status;
    };
    struct Case {
        const char* name;
        Board boards[3];
        long expected;
    };
    const Case cases[] = {
        {"on line, remote, disabled",
         {{true, BOARD_STATUS_OPEN}, {true, BOARD_STATUS_OPEN_PRIVATE}, {false, BOARD_STATUS_OPEN}},
         2},
        {"absent, closed, on line",
         {{true, BOARD_STATUS_DEVICE_NOT_PRESENT}, {true, BOARD_STATUS_CLOSED}, {true, BOARD_STATUS_OPEN}},
         1},
        {"none on line",
         {{true, BOARD_STATUS_NO_DATA}, {false, BOARD_STATUS_OPEN_PRIVATE}, {true, BOARD_STATUS_DISABLED}},
         0},
    };
    const UINT countMessage = RegisterWindowMessage(L"GET_ZENTA_BOARD_COUNT");
    AddThreeBoards();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        for (int board = 1; board <= 3; ++board) {
            theApp_G.m_serviceSettings.SetBoardIsEnabled(board, entry.boards[board - 1].enabled);
            theApp_G.m_serviceSettings.SetBoardStatus(board, entry.boards[board - 1].status);
        }
        EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, countMessage, 0, 0), entry.expected);
    }
    EXPECT_EQ(m_log.Count("OnQueryBoardCount() = 2"), 1);
}

TEST_F(LegacyWindowTest, VersionQueryPacksMajorLowAndMinorHigh)
{
    unsigned long high = 0;
    unsigned long low = 0;
    CAppPathUtils::GetAppVersion(high, low);
    const long expected = static_cast<long>((high >> 16) | (high & 0xFFFF) << 16);
    ASSERT_NE(expected, 0);
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(kDidav50Window, CDidav50SDKWnd::MSG_QUERY_VERSION, 0, 0), expected);
    // Without a window the message is not handled.
    EXPECT_EQ(CDidav50SDKWnd::MainWndProc(nullptr, CDidav50SDKWnd::MSG_QUERY_VERSION, 0, 0), 0);
}

TEST_F(LegacyWindowTest, TemporaryWindowHandlesADisplayChangeWithoutTakingOver)
{
    CDidav50SDKWnd* const registryWindow = CDidav50SDKWnd::GetCurrentInstance();
    EXPECT_EQ(registryWindow, &Window());
    {
        CDidav50SDKWnd temporary;
        EXPECT_EQ(temporary.OnDisplayChange(24, 768 << 16 | 1024), 0);
    }
    EXPECT_EQ(CDidav50SDKWnd::GetCurrentInstance(), registryWindow);
    EXPECT_EQ(m_log.Count("OnDisplayChange"), 1);
    EXPECT_NE(CDidav50SDKWnd::MainWndProc(kDidav50Window, CDidav50SDKWnd::MSG_QUERY_VERSION, 0, 0), 0);
}

TEST_F(LegacyWindowTest, DestroyMessageEndsTheProcessWithStatusZero)
{
    // The messaging threads may run: the child is started afresh rather than forked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            theApp_G.m_oldWndSDK.CreateDIDAV50Wnd();
            CDidav50SDKWnd::MainWndProc(kDidav50Window, CDidav50SDKWnd::MSG_DESTROY, 0, 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
