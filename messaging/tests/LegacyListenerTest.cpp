#include <gtest/gtest.h>

#include <QCoreApplication>

#include <mutex>
#include <thread>
#include <vector>

#include "CBrdIPCListener.h"
#include "CIPCClient.h"
#include "Eventually.h"
#include "ILegacySDKWindow.h"
#include "IpcPortTable.h"
#include "IpcTestSupport.h"

namespace {

constexpr uintptr_t kLegacyWindow = 34;

struct LegacyCall {
    HWND window;
    unsigned int message;
    unsigned int wParam;
    long lParam;
    std::thread::id thread;

    bool operator==(const LegacyCall& other) const
    {
        return window == other.window && message == other.message && wParam == other.wParam &&
               lParam == other.lParam;
    }
};

void PrintTo(const LegacyCall& call, std::ostream* out)
{
    *out << call.window << ' ' << call.message << ' ' << call.wParam << ' ' << call.lParam;
}

LegacyCall Call(unsigned int message, unsigned int wParam, long lParam)
{
    return LegacyCall{Handle(kLegacyWindow), message, wParam, lParam, {}};
}

class RecordingLegacyWindow : public ILegacySDKWindow {
public:
    long OnRegisteredMessage(HWND window, unsigned int message, unsigned int wParam, long lParam) override
    {
        m_calls.push_back({window, message, wParam, lParam, std::this_thread::get_id()});
        return 1;
    }
    std::vector<LegacyCall> m_calls;  // only the main thread touches it
};

// The service's main thread: a Qt event loop that the test turns.
class LegacyListenerTest : public ::testing::Test {
protected:
    void SetUp() override { zbtest::ClearPortTable(); }

    // Runs the event loop until the window has `count` calls or five seconds have passed.
    bool DeliverUntil(size_t count)
    {
        return zbtest::Eventually(
            [&] {
                if (m_window.m_calls.size() < count)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                return m_window.m_calls.size() >= count;
            },
            10000);
    }

    bool Send(std::vector<int> arguments)
    {
        return CIPCClient::SendMessage(Handle(kLegacyWindow), 0xC200, arguments.data(),
                                       static_cast<int>(arguments.size()));
    }

    int m_argc = 1;
    char m_name[16] = "messaging_tests";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    RecordingLegacyWindow m_window;
};

TEST_F(LegacyListenerTest, PostsReachTheLegacyWindowOnTheMainThreadInOrder)
{
    CBrdIPCListener listener(&m_window);
    EXPECT_NE(0, GetServerPortToPreference(HandshakeOfWindow(Handle(kLegacyWindow)).data()));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PostMessage(Handle(kLegacyWindow), 0xC100 + i, 10 + i, -i));
    ASSERT_TRUE(DeliverUntil(5));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Call(0xC100 + i, 10 + i, -i), m_window.m_calls[i]);
        EXPECT_EQ(std::this_thread::get_id(), m_window.m_calls[i].thread);
    }
}

TEST_F(LegacyListenerTest, MissingArgumentsAreZeroAndExtraOnesIgnored)
{
    CBrdIPCListener listener(&m_window);
    // Each send is acknowledged before the main thread, busy sending, could hand it on.
    EXPECT_TRUE(Send({}));
    EXPECT_TRUE(Send({7}));
    EXPECT_TRUE(Send({7, 8, 9}));
    EXPECT_TRUE(m_window.m_calls.empty());
    ASSERT_TRUE(DeliverUntil(3));
    const std::vector<LegacyCall> expected = {Call(0xC200, 0, 0), Call(0xC200, 7, 0), Call(0xC200, 7, 8)};
    EXPECT_EQ(expected, m_window.m_calls);
}

TEST_F(LegacyListenerTest, WithoutAWindowRequestsAreStillAcknowledged)
{
    CBrdIPCListener listener(nullptr);
    EXPECT_TRUE(Send({1, 2}));
    EXPECT_TRUE(PostMessage(Handle(kLegacyWindow), 0xC100, 1, 2));
    QCoreApplication::processEvents();
}

TEST_F(LegacyListenerTest, ItsEndLeavesThePortButNoWindow)
{
    {
        CBrdIPCListener listener(&m_window);
        EXPECT_EQ(Handle(kLegacyWindow), FindWindow(L"DIDAV50"));
    }
    EXPECT_NE(0, GetServerPortToPreference(HandshakeOfWindow(Handle(kLegacyWindow)).data()));
    EXPECT_FALSE(PostMessage(Handle(kLegacyWindow), 0xC100, 1, 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_window.m_calls.empty());
}

}  // namespace
