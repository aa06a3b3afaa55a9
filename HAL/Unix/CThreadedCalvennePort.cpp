#include "CThreadedCalvennePort.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CDeviceRoots.h"
#include "FPDaemonSupervision.h"
#include "IDeviceClock.h"

namespace {

enum CalvenneWaitIndex { kCalvenneStopIndex = 0, kCalvenneWriteIndex = 1, kCalvenneInputIndex = 2 };

constexpr uint64_t kWritePauseMs = 20;
constexpr uint64_t kFifoOpenTimeoutMs = 5000;
constexpr unsigned long kFifoOpenRetryMs = 20;

}  // namespace

CThreadedCalvennePort::CThreadedCalvennePort()
    : CThreadedCalvennePort(DeviceIOSeam::Current(), DeviceClockSeam::Current())
{
}

CThreadedCalvennePort::CThreadedCalvennePort(IDeviceIO& io, IDeviceClock& clock)
    : CThreadedPort(clock), m_clock(clock), m_outputFifo(io), m_inputFifo(io)
{
}

CThreadedCalvennePort::~CThreadedCalvennePort()
{
    Close();
}

int CThreadedCalvennePort::Open(const char* path)
{
    while (CZBIOPacket* stale = m_queue.EmptyWriteQueue()) {
        std::fprintf(stderr, "open : first empty write que\n");
        delete stale;
    }
    Close();
    if (!GetFPpipeNames())
        return 2;
    return CThreadedPort::Open(path) == -1 ? -1 : 0;
}

void CThreadedCalvennePort::Write(CZBIOPacket* raw)
{
    std::unique_ptr<CZBIOPacket> packet(raw);
    if (!packet || !IsOpen())
        return;
    if (packet->GetDataSizeWithReportID() < kMinPacketSize) {
        std::fprintf(stderr, "wrong calvenne  packet size=%i\n", packet->GetDataSizeWithReportID());
        return;
    }
    CThreadedPort::Write(packet.release());
}

bool CThreadedCalvennePort::GetFPpipeNames()
{
    std::string node;
    if (!FindFPDriverNode(node))
        return false;
    DIR* directory = opendir(DeviceRootsSeam::Current().Resolve("/tmp").c_str());
    if (!directory)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(directory)) {
        if (!std::strstr(entry->d_name, node.c_str()))
            continue;
        if (std::strstr(entry->d_name, "in")) {
            m_outputPath = std::string("/tmp/") + entry->d_name;
        } else if (std::strstr(entry->d_name, "out")) {
            m_inputPath = std::string("/tmp/") + entry->d_name;
            found = true;
        }
    }
    std::fprintf(stderr, "FOOUND portin=%s, portout=%s\n", m_outputPath.c_str(), m_inputPath.c_str());
    closedir(directory);
    return found;
}

std::vector<tagLINUX_EVENT_HANDLE*> CThreadedCalvennePort::WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent)
{
    m_stopEvent = stopEvent;
    m_inputHandle = tagLINUX_EVENT_HANDLE();
    m_inputHandle.eventMask = kDeviceEventMask;
    return {stopEvent, m_queue.GetWriteEvent(), &m_inputHandle};
}

int CThreadedCalvennePort::OpenDevice(const char*)
{
    const int daemon = daemonPID_G.load();
    if (daemon != -1 && kill(daemon, 0) != 0 && errno == ESRCH) {
        std::fprintf(stderr, "CThreadedCalvennePort::Run() Exits ----------------- daemon doesn't run ----------");
        return ESRCH;
    }
    std::fprintf(stderr, " CThreadedCalvennePort::Run() portout=%s portin=%s", m_inputPath.c_str(),
                 m_outputPath.c_str());
    const CDeviceRoots& roots = DeviceRootsSeam::Current();
    const int inResult = m_inputFifo.Open(roots.Resolve(m_inputPath).c_str(), O_RDONLY);
    const int outResult = inResult == 0 ? OpenOutputFifo(roots.Resolve(m_outputPath)) : -1;
    std::fprintf(stderr, " CThreadedCalvennePort::Run() outOPen=%i inRes=%i ", inResult, outResult);
    if (inResult != 0 || outResult != 0) {
        CloseDevice();
        return EPIPE;
    }
    m_inputHandle.descriptor = m_inputFifo.Descriptor();
    return 0;
}

int CThreadedCalvennePort::OpenOutputFifo(const std::string& path)
{
    if (m_outputPath.empty())
        return 2;
    const uint64_t deadline = m_clock.NowMs() + kFifoOpenTimeoutMs;
    for (;;) {
        const int result = m_outputFifo.Open(path.c_str(), O_WRONLY);
        if (result == 0 || errno != ENXIO || m_clock.NowMs() >= deadline)
            return result;
        if (CThreadBase::WaitForEvents(&m_stopEvent, 1, kFifoOpenRetryMs) == 0)
            return result;
    }
}

void CThreadedCalvennePort::CloseDevice()
{
    m_outputFifo.Close();
    m_inputFifo.Close();
    m_inputHandle.descriptor = -1;
}

bool CThreadedCalvennePort::OnWake(int index)
{
    switch (index) {
    case kCalvenneWriteIndex:
        IssueWrite();
        IssueRead();
        return true;
    case kCalvenneInputIndex: {
        const int count = IssueRead();
        // End of file (the daemon closed its end) or a failed read ends the thread.
        return count > 0 || (count < 0 && errno == EAGAIN);
    }
    default:
        return true;
    }
}

int CThreadedCalvennePort::IssueRead()
{
    const int count = m_inputFifo.Read(m_readBuffer, kReadBufferSize);
    if (count > 0)
        QueueReport(kReportId, m_readBuffer, count);
    return count;
}

void CThreadedCalvennePort::IssueWrite()
{
    std::unique_ptr<CZBIOPacket> packet(m_queue.EmptyWriteQueue());
    if (!packet)
        return;
    m_outputFifo.Write(packet->GetDataWithoutReportID(), packet->GetDataSizeWithoutReportID());
    m_clock.SleepMs(kWritePauseMs);
}
