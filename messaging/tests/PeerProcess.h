#pragma once
// An independent peer of the wire tests: a script of tests/peers/ (frame_peer.py unless named)
// run by python3, with its standard input and output on pipes.

#include <sys/types.h>

#include <string>
#include <vector>

class PeerProcess {
public:
    // Starts frame_peer.py with `arguments` (the mode first).
    explicit PeerProcess(const std::vector<std::string>& arguments);
    // Starts the script `script` of the peers folder with `arguments`.
    PeerProcess(const std::string& script, const std::vector<std::string>& arguments);
    // Ends the input, waits a little for the peer to finish, and kills it when it does not.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The next line the peer printed (without its newline); empty when none came in time.
    std::string ReadLine(int timeoutMs = 5000);
    // The port of the "PORT <n>" line the listening modes print first; 0 when it did not come.
    unsigned short ReadPort();
    // Writes one line (a newline is added) to the peer's standard input.
    void WriteLine(const std::string& line);
    // Ends the peer's standard input.
    void CloseInput();
    // Waits for the peer to end; its exit status, or -1 when it did not end in time.
    int Wait(int timeoutMs);

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffered;
};
