#include "CThreadedHIDPort.h"

#include <poll.h>

#include <memory>

#include "HalLogProducer.h"

namespace {

enum HidWaitIndex { kHidDeviceIndex = 0, kHidStopIndex = 1, kHidWriteIndex = 2 };

const wchar_t kThreadedHidLog[] = L"HAL/Unix/ThreadedHIDPort";
constexpr unsigned long kWriteWaitMs = 10;
constexpr unsigned long kHidIdleWaitMs = 100;
constexpr uint64_t kWriteSpacingMs = 10;
constexpr uint16_t kDeviceGoneEvents = POLLERR | POLLHUP | POLLNVAL;

}  // namespace

CThreadedHIDPort::CThreadedHIDPort() : CThreadedHIDPort(HiddevBackendSeam::Current(), DeviceClockSeam::Current()) {}

CThreadedHIDPort::CThreadedHIDPort(IHiddevBackend& hiddev, IDeviceClock& clock)
    : CThreadedPort(clock), m_clock(clock), m_hidPort(hiddev, clock), m_lastWriteMs(clock.NowMs())
{
}

CThreadedHIDPort::~CThreadedHIDPort()
{
    Close();
}

std::vector<tagLINUX_EVENT_HANDLE*> CThreadedHIDPort::WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent)
{
    m_deviceHandle = tagLINUX_EVENT_HANDLE{};
    return {&m_deviceHandle, stopEvent, m_queue.GetWriteEvent()};
}

int CThreadedHIDPort::OpenDevice(const char* path)
{
    const int result = m_hidPort.Open(path);
    if (result == 0) {
        m_deviceHandle.descriptor = m_hidPort.GetDescriptor();
        m_deviceHandle.eventMask = kDeviceEventMask;
    }
    return result;
}

void CThreadedHIDPort::CloseDevice()
{
    m_hidPort.Close();
    m_deviceHandle.descriptor = -1;
}

unsigned long CThreadedHIDPort::WaitTimeout()
{
    return m_hidPort.IsOpen() && m_queue.HasPacketsToWrite() ? kWriteWaitMs : kHidIdleWaitMs;
}

bool CThreadedHIDPort::OnWake(int index)
{
    switch (index) {
    case kHidDeviceIndex:
        if (m_deviceHandle.reportedEvents & kDeviceGoneEvents) {
            halLogProducer_G.SendLog(kThreadedHidLog, __LINE__, kHalTraceLevel, L"HID device %hs has gone", Path().c_str());
            return false;
        }
        IssueRead();
        break;
    case kHidWriteIndex:
        IssueWrite();
        break;
    case CThreadBase::WAIT_TIMEOUT_RESULT:
        IssueRead();
        IssueWrite();
        break;
    default:
        break;
    }
    if (m_hidPort.IsDeviceGone()) {
        halLogProducer_G.SendLog(kThreadedHidLog, __LINE__, kHalTraceLevel, L"HID device %hs cannot be read", Path().c_str());
        return false;
    }
    return true;
}

int CThreadedHIDPort::RecordLength() const
{
    const int reportLength = m_hidPort.GetInputReportLength();
    return m_hidPort.GetProductID() == CHIDPort::kDongleProductId ? reportLength - 1 : reportLength + 1;
}

void CThreadedHIDPort::IssueRead()
{
    const int recordLength = RecordLength();
    do {
        const int count = m_hidPort.Read(m_readBuffer, kReadBufferSize);
        if (count <= 0 || recordLength < 1)
            continue;
        for (int start = 0; start + recordLength <= count; start += recordLength)
            QueueReport(m_readBuffer + start, recordLength);
    } while (m_hidPort.HasPendingUsages() && !m_hidPort.IsDeviceGone());
}

void CThreadedHIDPort::IssueWrite()
{
    const uint64_t now = m_clock.NowMs();
    if (!m_queue.HasPacketsToWrite())
        return;
    if (now - m_lastWriteMs < kWriteSpacingMs) {
        // The loop's 10 ms time-out brings the thread back.
        m_queue.ClearWriteEvent();
        return;
    }
    std::unique_ptr<CZBIOPacket> packet(m_queue.EmptyWriteQueue());
    if (!packet)
        return;
    if (packet->m_bFeatureReport)
        m_hidPort.SetFeatureReport(packet->GetDataWithReportID(), packet->GetDataSizeWithReportID());
    else
        m_hidPort.Write(packet->GetDataWithReportID(), packet->GetDataSizeWithReportID());
    // Counted from the write's end, so that a slow write cannot bring the next one closer.
    m_lastWriteMs = m_clock.NowMs();
}
