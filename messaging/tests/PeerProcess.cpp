#include "PeerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "MonotonicClock.h"
#include "TestPython.h"
#include "TestSourceDir.h"

extern char** environ;

namespace {

const std::string kPeersFolder = std::string(ZB_TEST_SOURCE_DIR) + "/peers/";

const char* Interpreter()
{
    return zbtest::Python3();
}

// Milliseconds left until `deadline`, at least 0.
int Left(uint64_t deadline)
{
    uint64_t now = MonotonicClock::Milliseconds();
    return now >= deadline ? 0 : static_cast<int>(deadline - now);
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& arguments) : PeerProcess("frame_peer.py", arguments) {}

PeerProcess::PeerProcess(const std::string& script, const std::vector<std::string>& arguments)
{
    int toPeer[2], fromPeer[2];
    if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the peer's pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], 1);

    std::vector<std::string> words{Interpreter(), kPeersFolder + script};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int failed = posix_spawn(&m_pid, Interpreter(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toPeer[0]);
    close(fromPeer[1]);
    m_input = toPeer[1];
    m_output = fromPeer[0];
    if (failed)
        throw std::runtime_error("cannot start python3");
}

PeerProcess::~PeerProcess()
{
    CloseInput();
    if (Wait(3000) == -1 && m_pid > 0) {
        kill(m_pid, SIGKILL);
        Wait(3000);
    }
    if (m_output != -1)
        close(m_output);
}

std::string PeerProcess::ReadLine(int timeoutMs)
{
    const uint64_t deadline = MonotonicClock::Milliseconds() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        std::string::size_type end = m_buffered.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffered.substr(0, end);
            m_buffered.erase(0, end + 1);
            return line;
        }
        pollfd entry{m_output, POLLIN, 0};
        if (poll(&entry, 1, Left(deadline)) <= 0)
            return std::string();
        char chunk[4096];
        ssize_t got = read(m_output, chunk, sizeof chunk);
        if (got <= 0)
            return std::string();
        m_buffered.append(chunk, static_cast<size_t>(got));
    }
}

unsigned short PeerProcess::ReadPort()
{
    std::string line = ReadLine();
    if (line.compare(0, 5, "PORT ") != 0)
        return 0;
    return static_cast<unsigned short>(std::stoi(line.substr(5)));
}

void PeerProcess::WriteLine(const std::string& line)
{
    const std::string text = line + "\n";
    size_t written = 0;
    while (m_input != -1 && written < text.size()) {
        ssize_t sent = write(m_input, text.data() + written, text.size() - written);
        if (sent <= 0 && errno != EINTR)
            return;
        if (sent > 0)
            written += static_cast<size_t>(sent);
    }
}

void PeerProcess::CloseInput()
{
    if (m_input != -1)
        close(m_input);
    m_input = -1;
}

int PeerProcess::Wait(int timeoutMs)
{
    if (m_pid <= 0)
        return -1;
    int process = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    if (process >= 0) {
        pollfd entry{process, POLLIN, 0};
        poll(&entry, 1, timeoutMs);
        close(process);
    }
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return -1;
    m_pid = -1;
    return status;
}
