#pragma once
// The threaded port of a serial line through termios (port types 0 and 1).

#include "CCOMPort.h"
#include "CThreadedSerialPort.h"

class CThreadedCOMPort : public CThreadedSerialPort {
public:
    // On the current device I/O and clock.
    CThreadedCOMPort();
    CThreadedCOMPort(IDeviceIO& io, IDeviceClock& clock);
    ~CThreadedCOMPort() override;

    // The line, for the line-setting calls made from the caller's thread.
    CCOMPort& COMPort() { return m_comPort; }

protected:
    int OpenDevice(const char* path) override { return m_comPort.Open(path); }
    void CloseDevice() override { m_comPort.Close(); }

private:
    CCOMPort m_comPort;
};
