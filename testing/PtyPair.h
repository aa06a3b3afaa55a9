#pragma once
// A pseudo-terminal pair standing in for a serial line: the code under test opens the device
// side by its path, the test plays the controller on the far side. The device side is kept open
// (raw) by the pair too, so the far side never sees a hang-up between opens.

#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zbtest {

class PtyPair {
public:
    // Throws std::runtime_error when no pair can be made.
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Path of the device side, e.g. /dev/pts/3.
    const std::string& DevicePath() const { return m_devicePath; }
    // Descriptor of the far side (non-blocking).
    int ControllerFd() const { return m_controller; }

    // Sends bytes from the far side; true when all went out.
    bool Send(const std::vector<uint8_t>& bytes);
    // Reads from the far side until `count` bytes came or `timeoutMs` passed.
    std::vector<uint8_t> Receive(size_t count, int timeoutMs);
    // Whatever arrives within `timeoutMs`, read until the far side is quiet for `quietMs`.
    std::vector<uint8_t> ReceiveUntilQuiet(int timeoutMs, int quietMs);
    // The device side's current terminal attributes (as the code under test set them).
    bool DeviceAttributes(termios* attributes) const;
    // Bytes sent from the far side that the device side has not read yet.
    size_t DeviceQueued() const;

private:
    int m_controller = -1;
    int m_device = -1;
    std::string m_devicePath;
};

}  // namespace zbtest
