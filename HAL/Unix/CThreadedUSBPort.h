#pragma once
// The threaded port of a raw USB device (port type 4). The I/O thread never sleeps in poll on the
// device: it blocks in the read transfer itself (10 or 45 ms), writing the waiting packets
// between reads. The hot-plug threads can stop and resume its polling; a device that goes away
// ends the thread.

#include <mutex>
#include <vector>

#include "CThreadedPort.h"
#include "CUSBPort.h"

class CThreadedUSBPort : public CThreadedPort {
public:
    // On the current libusb backend and clock. Enters the list of live USB ports.
    CThreadedUSBPort();
    CThreadedUSBPort(IUsbBackend& usb, IDeviceClock& clock);
    // Leaves the list of live USB ports, then closes.
    ~CThreadedUSBPort() override;

    bool IsOpen() const { return m_usbPort.IsOpen(); }
    void SetFriendlyPortName(const CAtlString& name) { m_usbPort.SetFriendlyPortName(name); }
    // The device, for its report lengths.
    CUSBPort& USBPort() { return m_usbPort; }

    // Asks the I/O thread to stop, or to resume, reading and writing; the device stays open.
    void RequestPollStop() { m_pollStopRequest.Set(); }
    void RequestPollStart() { m_pollStartRequest.Set(); }
    bool IsPollingStopped() const { return m_bPollingStopped; }

protected:
    std::vector<tagLINUX_EVENT_HANDLE*> WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent) override;
    int OpenDevice(const char* path) override { return m_usbPort.Open(path); }
    void CloseDevice() override { m_usbPort.Close(); }
    unsigned long WaitTimeout() override;
    bool OnWake(int index) override;

    // One read transfer; a packet when bytes came.
    void IssueRead();
    // Sends every waiting packet.
    void IssueWrite();

private:
    // While polling is stopped: a 100 ms pause and a log line.
    void IdleWhileStopped(unsigned long line, const wchar_t* text);

    IDeviceClock& m_clock;
    CUSBPort m_usbPort;
    CWaitEvent m_pollStopRequest{false};
    CWaitEvent m_pollStartRequest{false};
    bool m_bGotData = true;                       // I/O thread only: the last read made a packet
    std::atomic<bool> m_bPollingStopped{false};  // written by the I/O thread
};

// Every live USB port, from construction to destruction; changed and walked under
// g_usbPortsLock.
extern std::vector<CThreadedUSBPort*> g_vUsbPorts;
extern std::mutex g_usbPortsLock;
