#include "CThreadedUSBPort.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "HalLogProducer.h"

std::vector<CThreadedUSBPort*> g_vUsbPorts;
std::mutex g_usbPortsLock;

namespace {

enum UsbWaitIndex { kUsbStopIndex = 0, kUsbWriteIndex = 1, kUsbPollStopIndex = 2, kUsbPollStartIndex = 3 };

// The lines keep the labels the service's log has always shown for them.
const wchar_t kThreadedUsbLog[] = L"HAL/Unix/release/ThreadedUSBPort";
constexpr unsigned long kWriteStoppedLine = 97;
constexpr unsigned long kPollStopLine = 110;
constexpr unsigned long kPollStartLine = 117;
constexpr unsigned long kReadStoppedLine = 126;

constexpr unsigned long kNoWaitMs = 0;
constexpr unsigned long kShortWaitMs = 1;
constexpr uint64_t kStoppedPauseMs = 100;

}  // namespace

CThreadedUSBPort::CThreadedUSBPort() : CThreadedUSBPort(UsbBackendSeam::Current(), DeviceClockSeam::Current()) {}

CThreadedUSBPort::CThreadedUSBPort(IUsbBackend& usb, IDeviceClock& clock)
    : CThreadedPort(clock), m_clock(clock), m_usbPort(usb, clock)
{
    std::lock_guard<std::mutex> lock(g_usbPortsLock);
    g_vUsbPorts.push_back(this);
}

CThreadedUSBPort::~CThreadedUSBPort()
{
    {
        std::lock_guard<std::mutex> lock(g_usbPortsLock);
        g_vUsbPorts.erase(std::remove(g_vUsbPorts.begin(), g_vUsbPorts.end(), this), g_vUsbPorts.end());
    }
    Close();
}

std::vector<tagLINUX_EVENT_HANDLE*> CThreadedUSBPort::WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent)
{
    return {stopEvent, m_queue.GetWriteEvent(), m_pollStopRequest.GetNativeEvent(),
            m_pollStartRequest.GetNativeEvent()};
}

unsigned long CThreadedUSBPort::WaitTimeout()
{
    if (!m_usbPort.IsOpen())
        return kShortWaitMs;
    if (m_bGotData || m_queue.HasPacketsToWrite())
        return kNoWaitMs;
    return kShortWaitMs;
}

bool CThreadedUSBPort::OnWake(int index)
{
    switch (index) {
    case kUsbWriteIndex:
        if (m_bPollingStopped) {
            IdleWhileStopped(kWriteStoppedLine, L"-- usb WRITE  stopped");
        } else {
            IssueWrite();
            IssueRead();
        }
        break;
    case kUsbPollStopIndex:
        m_pollStopRequest.Reset();
        std::fprintf(stderr, "\n -------------------------------USB port poll stop---------------------\n\n\n ");
        halLogProducer_G.SendLog(kThreadedUsbLog, kPollStopLine, kHalTraceLevel,
                                 L"------------------------------------- USB port poll stop");
        m_bPollingStopped = true;
        break;
    case kUsbPollStartIndex:
        m_pollStartRequest.Reset();
        std::fprintf(stderr, "\n USB port poll start -------------------------\n\n\n ");
        halLogProducer_G.SendLog(kThreadedUsbLog, kPollStartLine, kHalTraceLevel, L"-- USB port poll start ...................");
        m_bPollingStopped = false;
        break;
    case CThreadBase::WAIT_TIMEOUT_RESULT:
        if (m_bPollingStopped) {
            IdleWhileStopped(kReadStoppedLine, L"-- usb read poll stopped");
        } else {
            IssueRead();
            IssueWrite();
        }
        break;
    default:
        break;
    }
    // A device that has gone would fail every transfer at once: the thread ends instead.
    return !m_usbPort.IsDeviceGone();
}

void CThreadedUSBPort::IdleWhileStopped(unsigned long line, const wchar_t* text)
{
    m_clock.SleepMs(kStoppedPauseMs);
    halLogProducer_G.SendLog(kThreadedUsbLog, line, kHalTraceLevel, L"%s", text);
}

void CThreadedUSBPort::IssueRead()
{
    m_bGotData = false;
    const int count = m_usbPort.Read(m_readBuffer);
    if (count <= 0)
        return;
    QueueReport(m_readBuffer, count);
    m_bGotData = true;
}

void CThreadedUSBPort::IssueWrite()
{
    while (!m_usbPort.IsDeviceGone()) {
        std::unique_ptr<CZBIOPacket> packet(m_queue.EmptyWriteQueue());
        if (!packet)
            return;
        if (packet->m_bFeatureReport)
            m_usbPort.SetFeatureReport(packet->GetDataWithReportID(), packet->GetDataSizeWithReportID());
        else
            m_usbPort.Write(packet->GetDataWithReportID(), packet->GetDataSizeWithReportID());
    }
}
