#pragma once
// A serial line through termios. Opened non-blocking (blocking for "/dev/cu." paths) and without
// becoming the controlling terminal; anything but a terminal device is refused.

#include <termios.h>

#include <atomic>
#include <string>

#include "CSerialLine.h"
#include "IDeviceIO.h"

class CCOMPort : public CSerialLine {
public:
    // On the current device I/O and clock.
    CCOMPort();
    CCOMPort(IDeviceIO& io, IDeviceClock& clock);
    ~CCOMPort() override;

    // Opens the line and sets it to 9600/8/none/one, raw, VMIN 0 and VTIME 5 s, DTR clear and
    // RTS set. 0, or the errno of the failure (ENOTTY for a file that is no terminal).
    int Open(const char* path);
    void Close();
    bool IsOpen() const override { return m_open.load(); }

    // 0 when not open, else the result of one read (-1 when nothing waits).
    int Read(unsigned char* buffer, int length) override;
    void Write(const unsigned char* data, int length) override;
    int ReadDescriptor() const override { return m_open.load() && m_io.DescriptorsPollable() ? m_fd.load() : -1; }
    bool HasLeftItsPath() override;
    bool EscapeCommFunction(unsigned long function) override;
    // Updates the CTS, DSR, ring and carrier bits of `status`, leaving its other bits.
    bool GetCommModemStatus(unsigned long* status);
    bool GetPortBaudRate(int* rate, unsigned char* byteSize, unsigned char* parity, unsigned char* stopBits) override;
    // False for a rate without a speed code, a byte size outside 5..8, a parity or stop-bits
    // value outside 0..2, or a closed line.
    bool SetPortBaudRate(int rate, unsigned char byteSize, unsigned char parity, unsigned char stopBits) override;

protected:
    void BeginIdentification() override;
    void EndIdentification() override;

private:
    // Sets or clears modem-line bits with `request`, then reads them back: true when `bits`
    // read back as `wantSet`.
    bool ChangeModemLines(unsigned long request, int bits, bool wantSet);

    IDeviceIO& m_io;
    std::atomic<bool> m_open{false};
    std::atomic<int> m_fd{-1};
    std::string m_path;  // of the open line (the opening thread only)
    termios m_identificationSaved{};  // the line before an identification (I/O thread only)
    bool m_identificationHasSaved = false;
};
