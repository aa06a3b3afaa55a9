#pragma once
// The threaded port of a Bluetooth slate (port type 5): each interrupt-channel report becomes
// one packet whose first byte is the report id; of the packets written, feature packets go out
// as the one fixed feature request and the others are dropped. The thread ends, closing the
// channels, when the slate hangs up.

#include "CBTPort.h"
#include "CThreadedPort.h"

class CThreadedBTPort : public CThreadedPort {
public:
    // On the current L2CAP backend, device I/O and clock.
    CThreadedBTPort();
    CThreadedBTPort(IBluetoothL2CAP& l2cap, IDeviceIO& io, IDeviceClock& clock);
    ~CThreadedBTPort() override;

    bool IsOpen() const { return m_btPort.IsOpen(); }

protected:
    std::vector<tagLINUX_EVENT_HANDLE*> WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent) override;
    // 0, or 1 when a channel cannot be connected.
    int OpenDevice(const char* path) override;
    void CloseDevice() override { m_btPort.Close(); }
    unsigned long WaitTimeout() override;
    bool OnWake(int index) override;

private:
    // False when the slate has hung up.
    bool IssueRead();
    void IssueWrite();

    CBTPort m_btPort;
    tagLINUX_EVENT_HANDLE m_interruptHandle;  // the interrupt channel while open; I/O thread only
};
