#pragma once
// Device I/O for serial tests on a pty pair: the real system calls, plus what a pty lacks and a
// UART has. It keeps the modem lines (DTR, RTS out; CTS, DSR, ring, carrier in) and the break
// state, keeps the byte size and parity that a pty cannot hold, and records every change of
// the line in order ("RTS+", "RTS-", "DTR+", "DTR-", "BRK+", "BRK-", "FLUSH", "LINE 9600/8/1/2").
// One emulated line for every descriptor opened through it.

#include <termios.h>

#include <mutex>
#include <string>
#include <vector>

#include "IDeviceIO.h"

class CSerialLineEmulator : public IDeviceIO {
public:
    struct LineState {
        int rate = 0;  // 0 until attributes were set
        int byteSize = 8;
        int parity = 0;
        int stopBits = 0;
        bool dtr = false;
        bool rts = false;
        bool breakOn = false;
    };

    int Open(const char* path, int flags) override;
    int Close(int fd) override;
    ssize_t Read(int fd, void* buffer, size_t length) override;
    ssize_t Write(int fd, const void* data, size_t length) override;
    int Ioctl(int fd, unsigned long request, void* argument) override;
    int GetAttributes(int fd, termios* attributes) override;
    int SetAttributes(int fd, int when, const termios* attributes) override;
    int Flow(int fd, int action) override;
    int FlushQueues(int fd, int queues) override;
    bool DescriptorsPollable() const override;

    LineState Line() const;
    // "rate/size/parity/stop", e.g. "9600/8/0/0".
    std::string LineText() const;
    std::vector<std::string> Events() const;
    void ClearEvents();
    // The input modem lines (TIOCM_CTS, TIOCM_DSR, TIOCM_RI, TIOCM_CD bits).
    void SetModemInputs(int bits);
    // Read the line back as the pty holds it (8 data bits, no parity) instead of as it was set,
    // as a pty and some USB-serial adapters do.
    void SetReadsBackWhatThePtyKeeps(bool ptyKeeps);
    // Let the line's users wait on its descriptors with poll, as on the system's (off at first:
    // they read the line in turns).
    void SetDescriptorsPollable(bool pollable);
    // Refuse settings at `rate` (SetAttributes fails and records "REFUSED rate").
    void RefuseRate(int rate);

    int LastOpenFlags() const;
    // The attributes and action of the last successful SetAttributes; false when none.
    bool LastApplied(termios* attributes, int* when) const;
    int SetAttributesCalls() const;
    int IoctlCalls() const;

private:
    void RecordLocked(const std::string& event);
    static std::string Text(const LineState& line);

    mutable std::mutex m_lock;  // guards everything below
    LineState m_line;
    int m_modemInputs = 0;
    bool m_readsBackAsPty = false;
    bool m_pollable = false;
    int m_refusedRate = 0;
    bool m_haveApplied = false;
    termios m_applied{};
    int m_appliedWhen = 0;
    int m_lastOpenFlags = 0;
    int m_setAttributesCalls = 0;
    int m_ioctlCalls = 0;
    std::vector<std::string> m_events;
};
