#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CDeviceRoots.h"
#include "CThreadedCalvennePort.h"
#include "CZBConnection.h"
#include "Eventually.h"
#include "FPDaemonSupervision.h"
#include "IProcessStarter.h"
#include "PacketTestSupport.h"
#include "TestClocks.h"
#include "TestSandbox.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A device tree below the sandbox: /dev with the driver node, /tmp, /usr/sbin and the real /proc.
class DeviceTree {
public:
    explicit DeviceTree(const char* node = "fpdervel0")
    {
        const fs::path base = zbtest::SandboxPath("roots");
        fs::create_directories(base / "tmp");
        fs::create_directories(base / "dev");
        fs::create_directories(base / "usr/sbin");
        fs::create_symlink("/proc", base / "proc");
        m_root = fs::canonical(base).string();
        if (node)
            std::ofstream(m_root + "/dev/" + node).put('\n');
    }
    ~DeviceTree() { zbtest::RemoveTree(m_root); }

    const std::string& Root() const { return m_root; }
    std::string Tmp(const std::string& name) const { return m_root + "/tmp/" + name; }

private:
    std::string m_root;
};

// Plays the daemon in the test itself: the two FIFOs, the daemon's reading end held open.
class InProcessDaemon {
public:
    explicit InProcessDaemon(const DeviceTree& tree, mode_t mode = 0600)
        : m_in(tree.Tmp("fpdervel0-tl-in")), m_out(tree.Tmp("fpdervel0-tl-out"))
    {
        mkfifo(m_in.c_str(), mode);
        mkfifo(m_out.c_str(), mode);
        chmod(m_in.c_str(), mode);
        chmod(m_out.c_str(), mode);
        m_reader = open(m_in.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~InProcessDaemon()
    {
        CloseOutput();
        if (m_reader >= 0)
            close(m_reader);
    }

    // The daemon's writing end, once the port reads.
    bool OpenOutput()
    {
        m_writer = open(m_out.c_str(), O_WRONLY | O_NONBLOCK);
        return m_writer >= 0;
    }
    void CloseOutput()
    {
        if (m_writer >= 0)
            close(m_writer);
        m_writer = -1;
    }
    bool Send(const std::string& text) { return write(m_writer, text.data(), text.size()) == static_cast<ssize_t>(text.size()); }
    // What the port wrote, waiting up to `timeoutMs` for `count` bytes.
    Bytes Receive(size_t count, int timeoutMs = 2000)
    {
        Bytes got;
        zbtest::Eventually(
            [&] {
                unsigned char buffer[256];
                const ssize_t n = read(m_reader, buffer, sizeof buffer);
                if (n > 0)
                    got.insert(got.end(), buffer, buffer + n);
                return got.size() >= count;
            },
            timeoutMs);
        return got;
    }

private:
    std::string m_in;
    std::string m_out;
    int m_reader = -1;
    int m_writer = -1;
};

class TouchFramePortTest : public ::testing::Test {
protected:
    DeviceTree tree;
    CDeviceRoots roots{tree.Root()};
    DeviceRootsSeam::CScopedOverride useRoots{roots};
    CScaledClock clock{10};
    CThreadedCalvennePort port{SystemDeviceIO(), clock};
};

TEST_F(TouchFramePortTest, FindsTheDaemonsFifosByTheDriverNodesName)
{
    InProcessDaemon daemon(tree);
    std::ofstream(tree.Tmp("other-in")).put('x');
    ASSERT_TRUE(port.GetFPpipeNames());
    EXPECT_EQ("/tmp/fpdervel0-tl-in", port.OutputFifoPath());
    EXPECT_EQ("/tmp/fpdervel0-tl-out", port.InputFifoPath());
    EXPECT_STREQ("/tmp/fpdervel0-tl-in^/tmp/fpdervel0-tl-out", GetFPDevicePipeNames().GetString());
}

TEST(TouchFrameNamesTest, DevicePathIsThatOfInstanceZeroWhateverTheDriversInstance)
{
    DeviceTree tree("fpdervel3");
    CDeviceRoots roots(tree.Root());
    DeviceRootsSeam::CScopedOverride useRoots(roots);
    EXPECT_STREQ("/tmp/fpdervel0-tl-in^/tmp/fpdervel0-tl-out", GetFPDevicePipeNames().GetString());
    std::string node;
    ASSERT_TRUE(FindFPDriverNode(node));
    EXPECT_EQ("fpdervel3", node);
}

TEST_F(TouchFramePortTest, DaemonChunksBecomePacketsWithReportIdSix)
{
    InProcessDaemon daemon(tree);
    ASSERT_EQ(0, port.Open("ignored"));
    ASSERT_TRUE(port.IsOpen());
    ASSERT_TRUE(daemon.OpenOutput());
    ASSERT_TRUE(daemon.Send("01234567890123456789"));
    std::unique_ptr<CZBIOPacket> packet = NextPacket(port);
    ASSERT_NE(nullptr, packet);
    ASSERT_EQ(21, packet->GetDataSizeWithReportID());
    EXPECT_EQ(6, packet->GetReportID());
    EXPECT_EQ('9', packet->GetDataWithReportID()[20]);
}

TEST_F(TouchFramePortTest, WritesPacketsOfSixtyFourBytesOrMoreWithoutTheirReportId)
{
    InProcessDaemon daemon(tree);
    ASSERT_EQ(0, port.Open("ignored"));
    ASSERT_TRUE(port.IsOpen());

    Bytes refused(63, 0x11);
    refused[0] = 6;
    Bytes accepted(64, 0x22);
    accepted[0] = 6;
    accepted[63] = 0x33;
    port.Write(MakePacket(refused));
    port.Write(MakePacket(accepted));
    const Bytes written = daemon.Receive(63);
    ASSERT_EQ(63u, written.size());
    EXPECT_EQ(Bytes(accepted.begin() + 1, accepted.end()), written);
    EXPECT_TRUE(daemon.Receive(1, 100).empty());
}

TEST_F(TouchFramePortTest, ClosedPortsReportClosedAndDropWrites)
{
    InProcessDaemon daemon(tree);
    Bytes packet(64, 0x22);
    port.Write(MakePacket(packet));  // not open: dropped
    ASSERT_EQ(0, port.Open("ignored"));
    EXPECT_TRUE(daemon.Receive(1, 100).empty());
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    port.Write(MakePacket(packet));
    EXPECT_TRUE(daemon.Receive(1, 100).empty());
}

TEST_F(TouchFramePortTest, DaemonClosingItsEndClosesThePort)
{
    InProcessDaemon daemon(tree);
    ASSERT_EQ(0, port.Open("ignored"));
    ASSERT_TRUE(daemon.OpenOutput());
    ASSERT_TRUE(daemon.Send("x"));
    ASSERT_NE(nullptr, NextPacket(port));
    daemon.CloseOutput();
    EXPECT_TRUE(zbtest::Eventually([&] { return !port.IsOpen(); }, 10000));
    EXPECT_TRUE(zbtest::Eventually([&] { return !port.IsThreadRunning(); }, 10000));
}

TEST_F(TouchFramePortTest, MissingFifosFailWithTwo)
{
    EXPECT_EQ(2, port.Open("ignored"));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(TouchFramePortTest, UntrustedFifosAreNotUsed)
{
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::string in = tree.Tmp("fpdervel0-tl-in");
    const std::string out = tree.Tmp("fpdervel0-tl-out");
    const std::string elsewhere = tree.Root() + "/elsewhere";
    const Case cases[] = {
        {"writable by others", [&] { mkfifo(in.c_str(), 0600); mkfifo(out.c_str(), 0600); chmod(out.c_str(), 0622); }},
        {"a link to a FIFO", [&] { mkfifo(in.c_str(), 0600); mkfifo(elsewhere.c_str(), 0600); symlink(elsewhere.c_str(), out.c_str()); }},
        {"a regular file", [&] { mkfifo(in.c_str(), 0600); std::ofstream(out).put('x'); }},
    };
    for (const Case& c : cases) {
        unlink(in.c_str());
        unlink(out.c_str());
        unlink(elsewhere.c_str());
        c.make();
        const int reader = open(in.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_EQ(0, port.Open("ignored")) << c.name;
        EXPECT_FALSE(port.IsOpen()) << c.name;
        close(reader);
    }
}

TEST_F(TouchFramePortTest, OpenDoesNotWaitForeverForAnAbsentDaemon)
{
    mkfifo(tree.Tmp("fpdervel0-tl-in").c_str(), 0600);
    mkfifo(tree.Tmp("fpdervel0-tl-out").c_str(), 0600);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(0, port.Open("ignored"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(TouchFramePortTest, AGoneDaemonEndsTheThreadAtOnce)
{
    InProcessDaemon daemon(tree);
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);  // a process id that no longer exists
    daemonPID_G = child;
    EXPECT_EQ(0, port.Open("ignored"));
    daemonPID_G = -1;
    EXPECT_FALSE(port.IsOpen());
}

// Starts the daemon (the simulated frame's daemon, copied to the daemon's path, so that the
// process's executable is the daemon's) on the tree's /tmp, in a process group of its own.
class ScriptStarter : public IProcessStarter {
public:
    explicit ScriptStarter(std::string root) : m_root(std::move(root)) {}
    ~ScriptStarter() override { KillAll(); }

    pid_t Start(const std::string& program, const std::vector<std::string>& arguments) override
    {
        std::vector<std::string> argv = arguments;
        // A root without a /tmp makes the daemon end at once.
        argv.push_back(exitAtOnce ? m_root + "/missing" : m_root);
        std::vector<char*> pointers;
        for (std::string& argument : argv)
            pointers.push_back(&argument[0]);
        pointers.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, program.c_str(), nullptr, &attributes, pointers.data(), environ);
        posix_spawnattr_destroy(&attributes);
        std::lock_guard<std::mutex> guard(m_lock);
        calls.push_back({program, arguments});
        if (failed)
            return -1;
        m_pids.push_back(pid);
        // A daemon that cannot run has ended within the start pause, however loaded the machine
        // (the scaled clock makes that pause short): wait for its end, leaving it to be reaped.
        if (exitAtOnce) {
            siginfo_t info{};
            waitid(P_PID, pid, &info, WEXITED | WNOWAIT);
        }
        return pid;
    }

    // Kills a daemon with everything it started.
    void Kill(pid_t pid) { kill(-pid, SIGKILL); }
    void KillAll()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (pid_t pid : m_pids) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        m_pids.clear();
    }
    size_t Starts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return calls.size();
    }

    struct Call {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Call> calls;  // guarded by m_lock
    bool exitAtOnce = false;

private:
    std::mutex m_lock;
    std::string m_root;
    std::vector<pid_t> m_pids;
};

class TouchFrameDaemonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path daemon = tree.Root() + "/usr/sbin/fpdervel_daemon";
        fs::copy_file(ZB_TOUCH_FRAME_DAEMON, daemon);
        fs::permissions(daemon, fs::perms::owner_all);
    }
    void TearDown() override
    {
        StopFPdaemonSupervision();
        connection.reset();
        starter.KillAll();
    }

    // A touch-frame connection as the touch-frame procedure makes it.
    void MakeConnection()
    {
        tagZBCONNECTIONINFO info;
        info.m_eProductFamily = ZB_FAMILY_TOUCH_FRAME;
        info.m_nPortType = ZB_PORT_TOUCH_FRAME;
        info.m_strDevicePath = CAtlString(GetFPDevicePipeNames().GetString());
        connection.reset(CreateIZBConnection(&info));
    }

    // The frame behind the daemon answers a model query: 63 bytes after report id 6.
    void ExpectAnswer()
    {
        Bytes query(65, 0);
        query[0] = 6;
        query[1] = 'C';
        query[2] = 1;
        query[3] = 16;
        connection->Write(MakePacket(query));
        std::unique_ptr<CZBIOPacket> answer = NextPacket(*connection);
        ASSERT_NE(nullptr, answer);
        EXPECT_EQ(64, answer->GetDataSizeWithReportID());
        EXPECT_EQ(6, answer->GetReportID());
        const Bytes bytes = BytesOf(*answer);
        EXPECT_EQ((Bytes{6, 'C', 3, 16, 0x10, 0x04}), Bytes(bytes.begin(), bytes.begin() + 6));
    }

    DeviceTree tree;
    CDeviceRoots roots{tree.Root()};
    DeviceRootsSeam::CScopedOverride useRoots{roots};
    CScaledClock clock{10};
    DeviceClockSeam::CScopedOverride useClock{clock};
    ScriptStarter starter{tree.Root()};
    ProcessStarterSeam::CScopedOverride useStarter{starter};
    std::unique_ptr<IZBConnection> connection;
};

TEST_F(TouchFrameDaemonTest, StartsTheDaemonOnceAndTheConnectionTalksToIt)
{
    MakeConnection();
    ASSERT_TRUE(checkFPdaemonRunning(connection.get()));
    ASSERT_EQ(1u, starter.Starts());
    EXPECT_EQ(tree.Root() + "/usr/sbin/fpdervel_daemon", starter.calls[0].program);
    EXPECT_EQ((std::vector<std::string>{"fpdervel_daemon", "/instanceid0"}), starter.calls[0].arguments);
    EXPECT_TRUE(checkFPdaemonRunning(connection.get()));
    EXPECT_EQ(1u, starter.Starts());
    EXPECT_GT(daemonPID_G.load(), 0);

    ASSERT_EQ(0, connection->Open());
    ASSERT_TRUE(connection->IsOpen());
    ExpectAnswer();
}

TEST_F(TouchFrameDaemonTest, AKilledDaemonIsRestartedAndTheConnectionReopened)
{
    MakeConnection();
    ASSERT_TRUE(checkFPdaemonRunning(connection.get()));
    ASSERT_EQ(0, connection->Open());
    ExpectAnswer();
    const int first = daemonPID_G.load();
    ASSERT_GT(first, 0);

    starter.Kill(first);
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return starter.Starts() == 2 && daemonPID_G.load() > 0 && connection->IsOpen(); }, 10000));
    EXPECT_NE(first, daemonPID_G.load());
    ExpectAnswer();
}

TEST_F(TouchFrameDaemonTest, ADaemonThatCannotRunIsStartedFourTimesAtMost)
{
    MakeConnection();
    starter.exitAtOnce = true;
    EXPECT_FALSE(checkFPdaemonRunning(connection.get()));
    EXPECT_EQ(4u, starter.Starts());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(4u, starter.Starts());
    EXPECT_EQ(-1, daemonPID_G.load());
}

TEST_F(TouchFrameDaemonTest, NoDriverNodeMeansNoStart)
{
    fs::remove(tree.Root() + "/dev/fpdervel0");
    MakeConnection();
    EXPECT_FALSE(checkFPdaemonRunning(connection.get()));
    EXPECT_EQ(0u, starter.Starts());
}

TEST_F(TouchFrameDaemonTest, OnlyTrustedStalePipesAreRemoved)
{
    mkfifo(tree.Tmp("fpdervel-stale").c_str(), 0600);
    std::ofstream(tree.Tmp("fpdervel-notes")).put('x');
    mkfifo(tree.Tmp("fpdervel-open").c_str(), 0600);
    chmod(tree.Tmp("fpdervel-open").c_str(), 0666);
    MakeConnection();
    ASSERT_TRUE(checkFPdaemonRunning(connection.get()));
    EXPECT_FALSE(fs::exists(tree.Tmp("fpdervel-stale")));
    EXPECT_TRUE(fs::exists(tree.Tmp("fpdervel-notes")));
    EXPECT_TRUE(fs::exists(tree.Tmp("fpdervel-open")));
}

}  // namespace
