#pragma once
// The host side of a simulated controller in these tests: opens the simulator's link as a
// serial port (raw, at a chosen rate), writes requests and collects what comes back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zbtest {

class SimulatorHost {
public:
    using Bytes = std::vector<uint8_t>;

    // Opens `path` raw at `rate`; fails the test (ADD_FAILURE) when it cannot.
    SimulatorHost(const std::string& path, int rate);
    ~SimulatorHost();
    SimulatorHost(const SimulatorHost&) = delete;
    SimulatorHost& operator=(const SimulatorHost&) = delete;

    void SetRate(int rate);
    // Closes the port and opens it again, as a host that restarts does.
    void Reopen();
    void Send(const Bytes& bytes);
    // Reads until `received` (everything read so far) satisfies `done`, or `timeoutMs` passes;
    // whether it did.
    bool ReceiveUntil(const std::function<bool(const Bytes& received)>& done, int timeoutMs = 5000);
    // Whether `sequence` has been received (reading on for up to `timeoutMs`).
    bool Heard(const Bytes& sequence, int timeoutMs = 5000);
    const Bytes& Received() const { return m_received; }

private:
    void Open();

    std::string m_path;
    int m_rate;
    int m_fd = -1;
    Bytes m_received;
};

}  // namespace zbtest
