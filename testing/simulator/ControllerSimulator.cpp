#include "ControllerSimulator.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "LegacyDialect.h"
#include "Protocol2Dialect.h"

namespace zbtest {

CControllerSimulator::CControllerSimulator(const std::string& folder, const std::string& name)
    : m_line(folder, name)
{
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0)
        throw std::runtime_error("simulator: no eventfd");
}

CControllerSimulator::CControllerSimulator(const Protocol2Profile& profile, const std::string& folder,
                                           const std::string& name)
    : CControllerSimulator(folder, name)
{
    Start(std::make_unique<CProtocol2Dialect>(profile, m_log, CFrameLog::NowMs()));
}

CControllerSimulator::CControllerSimulator(const LegacyProfile& profile, const std::string& folder,
                                           const std::string& name)
    : CControllerSimulator(folder, name)
{
    Start(std::make_unique<CLegacyDialect>(profile, m_log, CFrameLog::NowMs()));
}

CControllerSimulator::~CControllerSimulator()
{
    m_stop = true;
    Wake();
    if (m_thread.joinable())
        m_thread.join();
    close(m_wakeFd);
}

void CControllerSimulator::Start(std::unique_ptr<CControllerDialect> dialect)
{
    m_dialect = std::move(dialect);
    m_thread = std::thread(&CControllerSimulator::Run, this);
}

void CControllerSimulator::Down(int pointer, int x, int y)
{
    Contacted(pointer, CControllerDialect::ContactEvent::kDown, x, y);
}

void CControllerSimulator::Move(int pointer, int x, int y)
{
    Contacted(pointer, CControllerDialect::ContactEvent::kMove, x, y);
}

void CControllerSimulator::Up(int pointer)
{
    Contacted(pointer, CControllerDialect::ContactEvent::kUp, 0, 0);
}

void CControllerSimulator::Touch(int pointer, int x, int y)
{
    Stroke(pointer, {{x, y}});
}

void CControllerSimulator::Stroke(int pointer, const std::vector<std::pair<int, int>>& points)
{
    if (points.empty())
        return;
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        using Event = CControllerDialect::ContactEvent;
        m_dialect->Contacted(pointer, Event::kDown, points.front().first, points.front().second, m_outbox);
        for (size_t i = 1; i < points.size(); ++i)
            m_dialect->Contacted(pointer, Event::kMove, points[i].first, points[i].second, m_outbox);
        m_dialect->Contacted(pointer, Event::kUp, 0, 0, m_outbox);
    }
    Wake();
}

void CControllerSimulator::Contacted(int pointer, CControllerDialect::ContactEvent event, int x, int y)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_dialect->Contacted(pointer, event, x, y, m_outbox);
    }
    Wake();
}

void CControllerSimulator::SetTray(uint8_t mask)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_dialect->SetTray(mask, m_outbox);
    }
    Wake();
}

void CControllerSimulator::SetButtons(uint8_t mask)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_dialect->SetButtons(mask, m_outbox);
    }
    Wake();
}

void CControllerSimulator::SendJunk(const std::vector<uint8_t>& bytes)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_dialect->SendJunk(bytes, m_outbox);
    }
    Wake();
}

void CControllerSimulator::SendBadChecksum(uint8_t command, const std::vector<uint8_t>& payload)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_dialect->SendBadChecksum({command, payload}, m_outbox);
    }
    Wake();
}

void CControllerSimulator::SendFrame(uint8_t command, const std::vector<uint8_t>& payload)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_dialect->SendFrame({command, payload}, m_outbox);
    }
    Wake();
}

void CControllerSimulator::PauseHeartbeat(bool paused)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_dialect->PauseHeartbeat(paused);
}

void CControllerSimulator::Silence(uint8_t command, bool silent)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_dialect->Silence(command, silent);
}

void CControllerSimulator::SetHandler(uint8_t command, SimulatorHandler handler)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_dialect->SetHandler(command, std::move(handler));
}

void CControllerSimulator::SetWriteMode(WriteMode mode)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_writeMode = mode;
}

void CControllerSimulator::Outbox::Send(LoggedFrame frame, int delayMs)
{
    SendAt(std::move(frame), CFrameLog::NowMs() + std::max(delayMs, 0));
}

void CControllerSimulator::Outbox::SendAt(LoggedFrame frame, int64_t dueMs)
{
    // Called under the state lock by the dialect.
    m_owner.m_queue.emplace(dueMs, std::move(frame));
}

void CControllerSimulator::Wake()
{
    const uint64_t one = 1;
    while (write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

std::vector<LoggedFrame> CControllerSimulator::TakeDue(int64_t nowMs, int64_t* wakeMs)
{
    std::vector<LoggedFrame> due;
    auto end = m_queue.upper_bound(nowMs);
    for (auto it = m_queue.begin(); it != end; ++it)
        due.push_back(std::move(it->second));
    m_queue.erase(m_queue.begin(), end);
    *wakeMs = m_dialect->NextTickMs();
    if (!m_queue.empty() && (*wakeMs < 0 || m_queue.begin()->first < *wakeMs))
        *wakeMs = m_queue.begin()->first;
    return due;
}

void CControllerSimulator::WriteFrames(std::vector<LoggedFrame> frames, WriteMode mode)
{
    // Logged as they go out, so that whatever the host has read is in the log already.
    std::vector<uint8_t> coalesced;
    for (LoggedFrame& frame : frames) {
        if (mode == WriteMode::kCoalesced)
            coalesced.insert(coalesced.end(), frame.bytes.begin(), frame.bytes.end());
        const std::vector<uint8_t> bytes = mode == WriteMode::kCoalesced ? std::vector<uint8_t>() : frame.bytes;
        m_log.Add(std::move(frame));
        if (!bytes.empty() && !m_line.Write(bytes, mode, m_stop))
            return;
    }
    if (!coalesced.empty())
        m_line.Write(coalesced, mode, m_stop);
}

void CControllerSimulator::Run()
{
    // Each round: time-driven frames, then everything due goes out, then the host is heard; so
    // an answer queued without a pause leaves before the next request is read.
    while (!m_stop) {
        int64_t wakeMs = -1;
        std::vector<LoggedFrame> due;
        WriteMode mode;
        const int hostRate = m_line.HostRate();
        {
            std::lock_guard<std::mutex> guard(m_stateLock);
            const int64_t now = CFrameLog::NowMs();
            m_dialect->Tick(now, hostRate, m_outbox);
            due = TakeDue(now, &wakeMs);
            mode = m_writeMode;
        }
        WriteFrames(std::move(due), mode);

        const int timeout = wakeMs < 0 ? -1 : static_cast<int>(std::max<int64_t>(wakeMs - CFrameLog::NowMs(), 0));
        pollfd entries[] = {{m_line.ControllerFd(), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(entries, 2, timeout) <= 0)
            continue;
        if (entries[1].revents & POLLIN) {
            uint64_t count;
            while (read(m_wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
            }
        }
        if (entries[0].revents & POLLIN) {
            const std::vector<uint8_t> heard = m_line.Read();
            if (heard.empty())
                continue;
            const int rate = m_line.HostRate();
            std::lock_guard<std::mutex> guard(m_stateLock);
            m_dialect->Heard(heard, rate, CFrameLog::NowMs(), m_outbox);
        }
    }
}

}  // namespace zbtest
