#pragma once
// A serial controller behind a PL2303 USB-serial adapter, driven over libusb without the kernel's
// serial driver: bytes by bulk transfers, control lines and line coding by USB CDC class
// requests. The control lines are only written, never read back.

#include <atomic>
#include <cstdint>

#include "CSerialLine.h"
#include "CUSBPort.h"

class CProlificPort : public CUSBPort, public CSerialLine {
public:
    explicit CProlificPort(IUsbBackend& usb = UsbBackendSeam::Current(), IDeviceClock& clock = DeviceClockSeam::Current());
    ~CProlificPort() override;

    // Opens and claims the adapter (CUSBPort::Open), then clears DTR and sets RTS. 0 or the codes
    // of CUSBPort::Open.
    int Open(const char* path);
    void Close() { CUSBPort::Close(); }
    bool IsOpen() const override { return CUSBPort::IsOpen(); }

    // One bulk read (1000 ms at most): a byte count, or the negative libusb result; 0 when closed.
    int Read(unsigned char* buffer, int length) override;
    // Bulk writes until every byte is out or a write gives less than 1.
    void Write(const unsigned char* data, int length) override;
    // Sets or clears RTS (3, 4) or DTR (5, 6) in the control-line state, then sends the state;
    // other functions send it unchanged. True when the adapter accepts it.
    bool EscapeCommFunction(unsigned long function) override;
    // The adapter reports no modem lines: always false, `status` untouched.
    bool GetCommModemStatus(unsigned long* status);
    // The adapter's line coding (the rate from its low three bytes).
    bool GetPortBaudRate(int* rate, unsigned char* byteSize, unsigned char* parity, unsigned char* stopBits) override;
    // Sends the line coding; the values are not checked.
    bool SetPortBaudRate(int rate, unsigned char byteSize, unsigned char parity, unsigned char stopBits) override;

    // Bit 0 DTR, bit 1 RTS: the state last sent.
    uint32_t GetControlLineState() const { return m_controlLineState; }

protected:
    // Keeps the present line coding and listens at 1200 baud, 7 data bits; EndIdentification
    // sets the kept coding again.
    void BeginIdentification() override;
    void EndIdentification() override;

private:
    std::atomic<uint32_t> m_controlLineState{0};
    // The coding before an identification (I/O thread only).
    int m_savedRate = 0;
    unsigned char m_savedByteSize = 0;
    unsigned char m_savedParity = 0;
    unsigned char m_savedStopBits = 0;
    bool m_bSavedCoding = false;
};
