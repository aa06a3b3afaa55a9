// The program Tunewell as a process, connected to the real service with one board and left alone:
// its threads sleep until there is work. Wake-ups are counted by the kernel (each thread's
// voluntary context switches); only the window's 10-second watch of the connection may wake it.

#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "BoardOneServiceTest.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ProcStat.h"
#include "ServiceProcess.h"

namespace main_window_idle_test {

constexpr int kNamespaceMs = 140000;
constexpr int kCeilingMs = 30000;
// The main window's watch of the service connection.
constexpr int kWatchMs = 10000;

// The socket inodes of the process `pid`'s open descriptors.
std::set<std::string> SocketInodes(pid_t pid)
{
    std::set<std::string> inodes;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* descriptors = opendir(folder.c_str());
    if (!descriptors)
        return inodes;
    while (dirent* entry = readdir(descriptors)) {
        char target[64] = {};
        const ssize_t length = readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target - 1);
        const std::string text(target, length > 0 ? size_t(length) : 0);
        if (text.compare(0, 8, "socket:[") == 0 && text.back() == ']')
            inodes.insert(text.substr(8, text.size() - 9));
    }
    closedir(descriptors);
    return inodes;
}

// Whether the process `pid` holds an established TCP connection to `port`.
bool ConnectedTo(pid_t pid, unsigned short port)
{
    const std::set<std::string> owned = SocketInodes(pid);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, skipped, inode;
        fields >> slot >> local >> remote >> state;
        for (int field = 0; field < 5; ++field)
            fields >> skipped;
        fields >> inode;
        const size_t colon = remote.find(':');
        if (state == "01" && colon != std::string::npos &&
            std::stoul(remote.substr(colon + 1), nullptr, 16) == port && owned.count(inode))
            return true;
    }
    return false;
}

// The wake-ups of each thread of `pid` over `ms`, and their sum.
struct WakeUps {
    std::map<std::string, long> byThread;
    long total = 0;
};

WakeUps WakeUpsOver(pid_t pid, int ms)
{
    const std::map<std::string, long> before = zbtest::VoluntarySwitchesByThread(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    WakeUps wakeUps;
    for (const auto& entry : zbtest::VoluntarySwitchesByThread(pid)) {
        const auto was = before.find(entry.first);
        const long count = entry.second - (was == before.end() ? 0 : was->second);
        wakeUps.byThread[entry.first] = count;
        wakeUps.total += count;
    }
    return wakeUps;
}

std::string Listed(const WakeUps& wakeUps)
{
    std::string text;
    for (const auto& entry : wakeUps.byThread)
        text += entry.first + ": " + std::to_string(entry.second) + "\n";
    return text;
}

class MainWindowIdleTest : public zbtest::BoardOneServiceTest {};

}  // namespace main_window_idle_test

using namespace main_window_idle_test;

TEST_F(MainWindowIdleTest, ConnectedAndLeftAloneTheProgramWakesOnlyForItsWatchOfTheConnection)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(0x01)));
    const unsigned short port = zbtest::DiscoverServicePort(kCeilingMs);
    ASSERT_NE(port, 0);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    zbtest::ServiceProcess program(ZB_TUNEWELL_PROGRAM, {}, m_x->Display());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(zbtest::Eventually([&] { return ConnectedTo(program.Pid(), port); }, kCeilingMs)) << program.Output();
    // The pages fill from the service's answers; then a quiet second.
    ASSERT_TRUE(zbtest::Eventually([&] { return WakeUpsOver(program.Pid(), 1000).total == 0; }, kCeilingMs))
        << Listed(WakeUpsOver(program.Pid(), 1000));
    // Over twice the watch's period: the watch itself, and little room for anything else (a thread
    // woken ten times a second would wake 200 times).
    const WakeUps idle = WakeUpsOver(program.Pid(), 2 * kWatchMs);
    EXPECT_GE(idle.total, 1) << "the watch of the connection did not run\n" << Listed(idle);
    EXPECT_LE(idle.total, 4) << Listed(idle);
    EXPECT_TRUE(ConnectedTo(program.Pid(), port));
}
