// The controller-simulator program, started as a developer or another test would: it prints its
// link and control socket, takes JSON lines and ends cleanly.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ControllerSimulatorProgram.h"
#include "SimulatorHost.h"
#include "Sp2Codec.h"
#include "TestSandbox.h"

extern char** environ;

namespace zbtest {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kProgramWaitMs = 10000;

// Reads one line from `fd` (a pipe or socket) within `timeoutMs`; empty when none came.
std::string ReadLine(int fd, std::string* buffer, int timeoutMs)
{
    for (;;) {
        const size_t end = buffer->find('\n');
        if (end != std::string::npos) {
            const std::string line = buffer->substr(0, end);
            buffer->erase(0, end + 1);
            return line;
        }
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, timeoutMs) <= 0)
            return std::string();
        char chunk[1024];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return std::string();
        buffer->append(chunk, static_cast<size_t>(n));
    }
}

// The program running in the background, its standard output on a pipe.
class SimulatorProcess {
public:
    explicit SimulatorProcess(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), ControllerSimulatorProgram());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_output = out[0];
    }
    ~SimulatorProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    std::string Line() { return ReadLine(m_output, &m_buffer, kProgramWaitMs); }
    void Signal(int signal) { kill(m_pid, signal); }
    // The exit status once the program ended within `timeoutMs`; -1 otherwise.
    int Wait(int timeoutMs)
    {
        const int process = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
        if (process < 0)
            return -1;
        pollfd entry{process, POLLIN, 0};
        const bool ended = poll(&entry, 1, timeoutMs) == 1;
        close(process);
        int status = 0;
        if (!ended || waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_buffer;
};

class SimulatorProgramTest : public ::testing::Test {
protected:
    // A short folder: the control socket's path must fit a socket address.
    void SetUp() override { m_folder = MakeShortFolder(); }
    void TearDown() override { RemoveTree(m_folder); }

    static bool Exists(const std::string& path)
    {
        struct stat info;
        return lstat(path.c_str(), &info) == 0;
    }

    std::string m_folder;
};

class ControlConnection {
public:
    explicit ControlConnection(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ADD_FAILURE() << "cannot connect to " << path;
    }
    ~ControlConnection() { Close(); }
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }
    // Sends one line and returns the answer line.
    std::string Run(const std::string& line)
    {
        const std::string sent = line + "\n";
        if (send(m_fd, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size()))
            return std::string();
        return ReadLine(m_fd, &m_buffer, kProgramWaitMs);
    }

private:
    int m_fd = -1;
    std::string m_buffer;
};

TEST_F(SimulatorProgramTest, IsScriptedByJsonLinesAndEndsWhenTheClientCloses)
{
    SimulatorProcess program({"--dir", m_folder, "--name", "board", "--status-ms", "600000"});
    const std::string link = program.Line();
    const std::string control = program.Line();
    ASSERT_EQ(link, m_folder + "/board");
    ASSERT_EQ(control, m_folder + "/board.ctl");

    SimulatorHost host(link, 19200);
    ControlConnection connection(control);
    EXPECT_EQ(connection.Run(R"({"op": "touch", "pointer": 1, "x": 308, "y": 598})"), R"({"ok":true})");
    Bytes expected = EncodeSp2(0x04, {0x81, 0x34, 0x12, 0x56});
    const Bytes up = EncodeSp2(0x04, {0x01, 0x34, 0x12, 0x56});
    expected.insert(expected.end(), up.begin(), up.end());
    EXPECT_TRUE(host.Heard(expected));

    host.Send(EncodeSp2(0x01, {}));
    EXPECT_EQ(connection.Run(R"({"op": "wait", "direction": "in", "command": 1, "count": 1, "timeoutMs": 5000})"),
              R"({"ok":true})");
    EXPECT_TRUE(host.Heard(EncodeSp2(0x01, {0x01, 0x01, 0x10, 0x01})));
    EXPECT_EQ(connection.Run(R"({"op": "wait", "direction": "out", "command": 1, "count": 1, "timeoutMs": 5000})"),
              R"({"ok":true})");
    const std::string log = connection.Run(R"({"op": "log"})");
    EXPECT_THAT(log, testing::HasSubstr(R"({"bytes":[240,1,241],"command":1,"direction":"in")"));
    EXPECT_THAT(log, testing::HasSubstr(R"("command":4,"direction":"out","mode":0,"payload":[129,52,18,86])"));

    EXPECT_THAT(connection.Run("not json"), testing::HasSubstr(R"("ok":false)"));
    EXPECT_THAT(connection.Run(R"({"op": "fly"})"), testing::HasSubstr(R"("ok":false)"));
    EXPECT_THAT(connection.Run(R"({"op": "tray", "mask": 300})"), testing::HasSubstr(R"("ok":false)"));

    connection.Close();
    EXPECT_EQ(program.Wait(kProgramWaitMs), 0);
    EXPECT_FALSE(Exists(link));
    EXPECT_FALSE(Exists(control));
}

TEST_F(SimulatorProgramTest, EndsOnSigtermLeavingNothingBehind)
{
    SimulatorProcess program({"--dir", m_folder, "--protocol", "legacy"});
    const std::string link = program.Line();
    const std::string control = program.Line();
    ASSERT_TRUE(Exists(link));
    ASSERT_TRUE(Exists(control));
    SimulatorHost host(link, 9600);
    host.Send({0x55, 0xAA, 0x16, 0x02, 0x00, 0x00});
    EXPECT_TRUE(host.Heard({0x55, 0xAA, 0x16, 0x02, 0x05, 0x87}));

    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(kProgramWaitMs), 0);
    EXPECT_FALSE(Exists(link));
    EXPECT_FALSE(Exists(control));
}

TEST_F(SimulatorProgramTest, RefusesBadOptions)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--dir", m_folder, "--protocol", "morse"}, {"--dir", m_folder, "--speed", "1"}}) {
        SimulatorProcess program(arguments);
        EXPECT_EQ(program.Line(), "");
        EXPECT_EQ(program.Wait(kProgramWaitMs), 2);
    }
}

}  // namespace
}  // namespace zbtest
