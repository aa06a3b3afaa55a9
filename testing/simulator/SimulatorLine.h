#pragma once
// The serial line of a simulated controller: a pty pair whose device side stays open here (so a
// host that closes and reopens the port finds it as it left it), reached by the host through a
// stable symbolic link in a folder the caller names. Used by the simulator's thread only, apart
// from LinkPath and HostRate.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "PtyPair.h"

namespace zbtest {

class CSimulatorLine {
public:
    enum class WriteMode {
        kPerFrame,   // one write per frame
        kByteWise,   // one byte at a time, each read by the host before the next is written
        kCoalesced,  // all frames due together in one write
    };

    // Makes the pair and the link `folder`/`name`. Throws std::runtime_error when the link cannot
    // be made (it exists already, say).
    CSimulatorLine(const std::string& folder, const std::string& name);
    // Removes the link.
    ~CSimulatorLine();
    CSimulatorLine(const CSimulatorLine&) = delete;
    CSimulatorLine& operator=(const CSimulatorLine&) = delete;

    const std::string& LinkPath() const { return m_link; }
    int ControllerFd() const { return m_pty.ControllerFd(); }
    // The rate the host set on its side (9600, 19200...); 0 when it is none of the usual ones.
    int HostRate() const;

    // Sends `bytes` to the host; false when the line failed or `stop` was raised while the host
    // did not read.
    bool Write(const std::vector<uint8_t>& bytes, WriteMode mode, const std::atomic<bool>& stop);
    // What the host sent so far (possibly nothing).
    std::vector<uint8_t> Read();

private:
    bool WriteAll(const uint8_t* bytes, size_t count, const std::atomic<bool>& stop);
    void WaitHostRead(const std::atomic<bool>& stop);

    PtyPair m_pty;
    std::string m_link;
};

}  // namespace zbtest
