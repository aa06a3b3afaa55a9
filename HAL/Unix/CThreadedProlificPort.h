#pragma once
// The threaded port of a serial controller behind a PL2303 USB-serial adapter (port type 2): the
// serial port pattern over the adapter's bulk transfers. An adapter that goes away ends the
// thread.

#include "CProlificPort.h"
#include "CThreadedSerialPort.h"

class CThreadedProlificPort : public CThreadedSerialPort {
public:
    // On the current libusb backend and clock.
    CThreadedProlificPort();
    CThreadedProlificPort(IUsbBackend& usb, IDeviceClock& clock);
    ~CThreadedProlificPort() override;

    // The adapter, for the line-setting calls made from the caller's thread.
    CProlificPort& ProlificPort() { return m_prolificPort; }

protected:
    int OpenDevice(const char* path) override { return m_prolificPort.Open(path); }
    void CloseDevice() override { m_prolificPort.Close(); }
    bool OnWake(int index) override;

private:
    CProlificPort m_prolificPort;
};
