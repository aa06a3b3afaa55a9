#include "CThreadedBTPort.h"

#include <poll.h>

#include <memory>

#include "IDeviceClock.h"

namespace {

enum BtWaitIndex { kBtStopIndex = 0, kBtWriteIndex = 1, kBtInterruptIndex = 2 };

constexpr unsigned long kBtIdleWaitMs = 1000;

}  // namespace

CThreadedBTPort::CThreadedBTPort()
    : CThreadedBTPort(BluetoothL2CAPSeam::Current(), DeviceIOSeam::Current(), DeviceClockSeam::Current())
{
}

CThreadedBTPort::CThreadedBTPort(IBluetoothL2CAP& l2cap, IDeviceIO& io, IDeviceClock& clock)
    : CThreadedPort(clock), m_btPort(l2cap, io)
{
}

CThreadedBTPort::~CThreadedBTPort()
{
    Close();
}

std::vector<tagLINUX_EVENT_HANDLE*> CThreadedBTPort::WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent)
{
    m_interruptHandle = tagLINUX_EVENT_HANDLE();
    m_interruptHandle.eventMask = kDeviceEventMask;
    return {stopEvent, m_queue.GetWriteEvent(), &m_interruptHandle};
}

int CThreadedBTPort::OpenDevice(const char* path)
{
    const int result = m_btPort.Open(path);
    m_interruptHandle.descriptor = m_btPort.InterruptChannel();
    return result;
}

unsigned long CThreadedBTPort::WaitTimeout()
{
    return m_btPort.IsOpen() && m_queue.HasPacketsToWrite() ? 0 : kBtIdleWaitMs;
}

bool CThreadedBTPort::OnWake(int index)
{
    switch (index) {
    case kBtWriteIndex:
    case CThreadBase::WAIT_TIMEOUT_RESULT:
        IssueWrite();
        return true;
    case kBtInterruptIndex:
        if (!IssueRead())
            return false;
        IssueWrite();
        return true;
    default:
        return true;
    }
}

bool CThreadedBTPort::IssueRead()
{
    const int count = m_btPort.Read(m_readBuffer, kReadBufferSize);
    if (count > 0) {
        QueueReport(m_readBuffer, count);
        return true;
    }
    // A report of only its header is no hang-up; an empty read with the channel hung up is.
    return (m_interruptHandle.reportedEvents & (POLLHUP | POLLERR)) == 0;
}

void CThreadedBTPort::IssueWrite()
{
    std::unique_ptr<CZBIOPacket> packet(m_queue.EmptyWriteQueue());
    if (!packet)
        return;
    if (packet->m_bFeatureReport)
        m_btPort.SetFeatureReport(packet->GetDataWithReportID(), packet->GetDataSizeWithReportID());
    else
        m_btPort.Write(packet->GetDataWithReportID(), packet->GetDataSizeWithReportID());
}
