#pragma once
// The threaded port of a USB HID device through hiddev (port type 3). The I/O thread sleeps in
// poll on the hiddev descriptor, turns the usage records into input reports (one packet each,
// report id first) and sends packets as output or feature reports, at least 10 ms apart. A
// device that goes away ends the thread: the port reports closed.

#include "CHIDPort.h"
#include "CThreadedPort.h"

class CThreadedHIDPort : public CThreadedPort {
public:
    // On the current hiddev backend and clock.
    CThreadedHIDPort();
    CThreadedHIDPort(IHiddevBackend& hiddev, IDeviceClock& clock);
    ~CThreadedHIDPort() override;

    // Whether the device is open (false again once the thread has closed it).
    bool IsOpen() const { return m_hidPort.IsOpen(); }
    void SetFriendlyPortName(const CAtlString& name) { m_hidPort.SetFriendlyPortName(name); }
    // The device, for its product id and report length.
    CHIDPort& HIDPort() { return m_hidPort; }

protected:
    std::vector<tagLINUX_EVENT_HANDLE*> WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent) override;
    int OpenDevice(const char* path) override;
    void CloseDevice() override;
    unsigned long WaitTimeout() override;
    bool OnWake(int index) override;

    // Reads the device and queues one packet per whole report.
    void IssueRead();
    // Sends one waiting packet, unless the last one went less than 10 ms ago.
    void IssueWrite();

private:
    // Bytes of one report in what CHIDPort::Read delivers.
    int RecordLength() const;

    IDeviceClock& m_clock;
    CHIDPort m_hidPort;
    tagLINUX_EVENT_HANDLE m_deviceHandle;  // the hiddev descriptor while open
    uint64_t m_lastWriteMs;                // I/O thread only
};
