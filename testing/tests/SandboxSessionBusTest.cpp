// What a program in the sandbox finds when it asks for the session bus.
#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <QCoreApplication>
#include <QDBusConnection>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<int> g_forks{0};

// Even with a display named, the program neither reaches the machine's bus nor forks to launch
// one for the display (a child forked off a threaded sanitizer build can stop in the allocator).
TEST(SandboxSessionBus, AskingForItFailsWithoutAFork)
{
    ASSERT_EQ(0, pthread_atfork([] { ++g_forks; }, nullptr, nullptr));
    setenv("DISPLAY", ":99", 1);
    int argc = 1;
    char name[] = "zbtesting_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "sandbox-session");
    EXPECT_FALSE(bus.isConnected());
    EXPECT_EQ(0, g_forks.load());
    QDBusConnection::disconnectFromBus("sandbox-session");
    unsetenv("DISPLAY");
}

}  // namespace
