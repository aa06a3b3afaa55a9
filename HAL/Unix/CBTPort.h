#pragma once
// A Bluetooth HID device reached over its two L2CAP channels: the control channel (PSM 17),
// which only ever carries one fixed feature request, and the interrupt channel (PSM 19), which
// carries the input reports.

#include <atomic>

#include "IBluetoothL2CAP.h"
#include "IDeviceIO.h"

class CBTPort {
public:
    static constexpr unsigned short kControlPsm = 17;
    static constexpr unsigned short kInterruptPsm = 19;

    // On the current L2CAP backend and device I/O.
    CBTPort();
    CBTPort(IBluetoothL2CAP& l2cap, IDeviceIO& io);
    virtual ~CBTPort();
    CBTPort(const CBTPort&) = delete;
    CBTPort& operator=(const CBTPort&) = delete;

    // Connects both channels to the address ("XX:XX:XX:XX:XX:XX") from any local adapter, closing
    // an open connection first. 0 when both are connected, else 1.
    int Open(const char* address);
    void Close();
    bool IsOpen() const { return m_open.load(); }

    // One read of the interrupt channel with its transaction-header byte dropped: the count of
    // the bytes after it, or the read's own result when that is 0 or less. 0 when not open or
    // without a buffer.
    int Read(unsigned char* buffer, int length);
    // Reports other than feature reports are not sent.
    void Write(const unsigned char* data, int length);
    // Sends the one feature request (SET_REPORT, feature report 3, one data byte 0) on the
    // control channel, whatever the report holds. Always true.
    bool SetFeatureReport(const unsigned char* data, int length);

    // One connected channel, or -1.
    int l2cap_connect(bdaddr_t* source, bdaddr_t* destination, unsigned short psm);

    // The interrupt channel's descriptor (-1 when closed), for the I/O thread's wait.
    int InterruptChannel() const { return m_interrupt.load(); }

private:
    IBluetoothL2CAP& m_l2cap;
    IDeviceIO& m_io;
    std::atomic<bool> m_open{false};
    std::atomic<int> m_control{-1};
    std::atomic<int> m_interrupt{-1};
};
