#pragma once
// A peer of another user for the tests of the same-user check: a forked child that switches to
// an unused uid and gid, connects to 127.0.0.1:port, then closes at once or reads what the
// server sends until the server closes (or its time is up), and reports back through a pipe.
// Only root can switch users: tests skip with a message when CanSwitchUser is false.

#include <sys/types.h>

#include <string>

namespace zbtest {

class ForeignUserPeer {
public:
    static constexpr uid_t kUnusedId = 65534;
    enum Mode { kCloseAtOnce, kReadUntilClosed };

    struct Report {
        bool switched = false;        // runs as the other user
        bool connected = false;       // the connection was made
        bool closedByServer = false;  // the server closed it within the time (kReadUntilClosed)
        std::string received;         // what the server sent before
    };

    // Whether this process may switch users (it runs as root).
    static bool CanSwitchUser();

    // Forks the child at once. It reads for at most `readMs` in kReadUntilClosed.
    ForeignUserPeer(unsigned short port, Mode mode, int readMs = 5000, uid_t id = kUnusedId);
    // Kills a child still running and reaps it.
    ~ForeignUserPeer();
    ForeignUserPeer(const ForeignUserPeer&) = delete;
    ForeignUserPeer& operator=(const ForeignUserPeer&) = delete;

    // The child's report once it has ended (an empty report when it did not end within
    // `timeoutMs` or could not be started).
    Report Wait(int timeoutMs = 10000);

private:
    pid_t m_pid = -1;
    int m_report = -1;  // read end of the child's report pipe
};

}  // namespace zbtest
