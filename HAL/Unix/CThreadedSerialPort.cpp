#include "CThreadedSerialPort.h"

#include <poll.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum SerialWaitIndex { kSerialStopIndex = 0, kSerialPlugNPlayIndex = 1, kSerialWriteIndex = 2, kSerialAutoBaudIndex = 3, kSerialLineIndex = 4 };
constexpr uint16_t kLineGoneEvents = POLLERR | POLLHUP | POLLNVAL;

constexpr unsigned long kSerialIdleWaitMs = 100;
// Polls before a hung-up line's descriptor is watched again.
constexpr int kHungUpPolls = 10;
constexpr uint64_t kRtsPulseMs = 200;
constexpr int kRtsPulses = 3;
constexpr int kAutoBaudAttempts = 4;
constexpr uint64_t kProbePauseMs = 1000;
constexpr int kFirstWindowMs = 200;
constexpr int kSecondWindowMs = 1500;

struct Probe {
    int rate;
    unsigned char send[6];
    int sendLength;
    unsigned char answer[4];
    int answerLength;
    int firstLength;
    int secondLength;
};

// Probes of the auto-baud detection by line rate, in the order they are tried.
const Probe kProbes[] = {
    {9600, {0x55, 0xAA, 0x16, 0x02, 0x00, 0x00}, 6, {0x55, 0xAA, 0x16, 0x02}, 4, 24, 4},
    {9600, {0x18, 0x16, 0x02, 0x00, 0x00, 0x00}, 6, {0x16, 0x02}, 2, 24, 3},
    {19200, {0xE1, 0x00, 0x00, 0xE1}, 4, {0xD2, 0x00}, 2, 4, 2},
    {57600, {0x18, 0x16, 0x02, 0x00, 0x00, 0x00}, 6, {0x16, 0x02}, 2, 6, 3},
};

}  // namespace

CThreadedSerialPort::CThreadedSerialPort(CSerialLine& line, IDeviceClock& clock)
    : CThreadedPort(clock), m_line(line)
{
}

CThreadedSerialPort::~CThreadedSerialPort()
{
    Close();
}

bool CThreadedSerialPort::AutoDetectPortBaudRate(bool pulseRTS)
{
    if (m_line.IsOpen()) {
        m_pulseRTS = pulseRTS;
        RunRequest(m_autoBaudRequest, m_autoBaudDone);
    }
    return m_autoBaudResult;
}

char* CThreadedSerialPort::PlugNPlayEnumerate()
{
    if (m_line.IsOpen())
        RunRequest(m_plugNPlayRequest, m_plugNPlayDone);
    return m_plugNPlayBuffer;
}

void CThreadedSerialPort::RunRequest(CWaitEvent& request, CWaitEvent& done)
{
    std::lock_guard<std::mutex> guard(m_requestLock);
    done.Reset();
    request.Set();
    tagLINUX_EVENT_HANDLE* handles[] = {done.GetNativeEvent(), m_ioThreadEnded.GetNativeEvent()};
    // Only requests wait on these handles: what an earlier request's wait left pending is stale.
    for (tagLINUX_EVENT_HANDLE* handle : handles)
        handle->pendingEvents = 0;
    while (CThreadBase::WaitForEvents(handles, 2, CThreadBase::WAIT_INFINITE) < 0) {
    }
}

std::vector<tagLINUX_EVENT_HANDLE*> CThreadedSerialPort::WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent)
{
    // A new run of the thread: requests left from an earlier run are void.
    m_plugNPlayRequest.Reset();
    m_autoBaudRequest.Reset();
    m_ioThreadEnded.Reset();
    m_lineHandle = tagLINUX_EVENT_HANDLE{};
    m_lineDescriptor = -1;
    m_lineHungUp = false;
    m_hungUpPolls = 0;
    m_detectionEnds[0] = stopEvent;
    return {stopEvent, m_plugNPlayRequest.GetNativeEvent(), m_queue.GetWriteEvent(),
            m_autoBaudRequest.GetNativeEvent(), &m_lineHandle};
}

unsigned long CThreadedSerialPort::WaitTimeout()
{
    // Called before each wait: the wait watches the line's current descriptor, unless it hung up.
    // A hung-up line is watched again when its descriptor changes or after some polls (a line
    // opened again may have the same number).
    const int descriptor = m_line.ReadDescriptor();
    if (descriptor != m_lineDescriptor || (m_lineHungUp && ++m_hungUpPolls >= kHungUpPolls)) {
        m_lineDescriptor = descriptor;
        m_lineHungUp = false;
        m_hungUpPolls = 0;
    }
    m_lineHandle.descriptor = m_lineHungUp ? -1 : descriptor;
    m_lineHandle.eventMask = POLLIN;
    return m_line.IsOpen() && m_queue.HasPacketsToWrite() ? 0 : kSerialIdleWaitMs;
}

bool CThreadedSerialPort::OnWake(int index)
{
    switch (index) {
    case kSerialPlugNPlayIndex:
        OnPlugNPlayEnumerate();
        break;
    case kSerialWriteIndex:
        IssueWrite();
        IssueRead();
        break;
    case kSerialAutoBaudIndex:
        OnAutoDetectPortBaudRate();
        break;
    case kSerialLineIndex:
        if (m_lineHandle.reportedEvents & kLineGoneEvents) {
            m_lineHungUp = true;
            // A line that hung up and whose device was taken away ends: its board opens it again.
            if (m_line.HasLeftItsPath())
                return false;
        }
        IssueRead();
        break;
    case CThreadBase::WAIT_TIMEOUT_RESULT:
        IssueRead();
        IssueWrite();
        break;
    default:
        break;
    }
    return true;
}

void CThreadedSerialPort::OnThreadEnd()
{
    m_ioThreadEnded.Set();
}

void CThreadedSerialPort::IssueRead()
{
    const int count = m_line.Read(m_readBuffer, kReadBufferSize);
    if (count <= 0)
        return;
    QueueReport(0, m_readBuffer, count);
    // The reader woken by the packet often waits for this processor: it runs now, not after this
    // thread's way back into its wait.
    m_line.Clock().GiveWay();
}

void CThreadedSerialPort::IssueWrite()
{
    if (!m_queue.HasPacketsToWrite())
        return;
    std::unique_ptr<CZBIOPacket> packet(m_queue.EmptyWriteQueue());
    if (packet && !packet->m_bFeatureReport)
        m_line.Write(packet->GetDataWithoutReportID(), packet->GetDataSizeWithoutReportID());
}

void CThreadedSerialPort::OnPlugNPlayEnumerate()
{
    m_detectionEnds[1] = m_detectionStop.load();
    m_line.PlugNPlayEnumerate(m_plugNPlayBuffer, kPlugNPlayBufferSize, m_detectionEnds, 2);
    m_plugNPlayRequest.Reset();
    m_plugNPlayDone.Set();
}

bool CThreadedSerialPort::DetectionPause(uint64_t ms)
{
    return !m_line.Clock().SleepMsUnless(ms, m_detectionEnds, 2);
}

bool CThreadedSerialPort::DetectionEnded()
{
    return IDeviceClock::WaitForAnyEvent(m_detectionEnds, 2, 0);
}

bool CThreadedSerialPort::PulseRts()
{
    for (int pulse = 0; pulse < kRtsPulses; ++pulse) {
        if (pulse > 0 && !DetectionPause(kRtsPulseMs))
            return false;
        m_line.EscapeCommFunction(CSerialLine::kEscapeClearRts);
        const bool paused = DetectionPause(kRtsPulseMs);
        m_line.EscapeCommFunction(CSerialLine::kEscapeSetRts);
        if (!paused)
            return false;
    }
    return true;
}

void CThreadedSerialPort::OnAutoDetectPortBaudRate()
{
    m_detectionEnds[1] = m_detectionStop.load();
    const bool pulsed = !m_pulseRTS || PulseRts();
    m_line.RestartBaudCycle();
    bool answered = false;
    for (int attempt = 0; pulsed && attempt < kAutoBaudAttempts && !answered && !DetectionEnded(); ++attempt) {
        int rate = 0;
        unsigned char byteSize = 0;
        unsigned char parity = 0;
        unsigned char stopBits = 0;
        if (!m_line.CycleNextPortBaudRate(&rate, &byteSize, &parity, &stopBits))
            continue;
        for (const Probe& probe : kProbes) {
            if (probe.rate != rate)
                continue;
            if (TestSequence(probe.send, probe.sendLength, probe.answer, probe.answerLength, probe.firstLength,
                             probe.secondLength)) {
                answered = true;
                break;
            }
        }
    }
    if (!answered)
        m_line.SetPortBaudRate(9600, 8, 0, 0);
    m_autoBaudResult = answered;
    m_autoBaudRequest.Reset();
    m_autoBaudDone.Set();
}

bool CThreadedSerialPort::TestSequence(const unsigned char* probe, int probeLength, const unsigned char* answer,
                                       int answerLength, int firstLength, int secondLength)
{
    if (!DetectionPause(kProbePauseMs))
        return false;
    m_line.Read(m_readBuffer, kReadBufferSize);
    m_line.Write(probe, probeLength);
    m_line.Write(probe, probeLength);

    std::vector<unsigned char> received(static_cast<size_t>(firstLength + secondLength));
    unsigned long first = 0;
    m_line.ReadAndWaitAll(received.data(), firstLength, &first, kFirstWindowMs, m_detectionEnds, 2);
    if (FindSequence(received.data(), static_cast<int>(first), answer, answerLength))
        return true;
    unsigned long second = 0;
    m_line.ReadAndWaitAll(received.data() + first, secondLength, &second, kSecondWindowMs, m_detectionEnds, 2);
    return FindSequence(received.data(), static_cast<int>(first + second), answer, answerLength);
}

bool CThreadedSerialPort::FindSequence(const unsigned char* buffer, int length, const unsigned char* sequence,
                                       int sequenceLength)
{
    if (sequenceLength <= 0)
        return true;
    if (length < sequenceLength)
        return false;
    return std::search(buffer, buffer + length, sequence, sequence + sequenceLength) != buffer + length;
}
