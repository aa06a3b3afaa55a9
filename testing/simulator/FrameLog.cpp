#include "FrameLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zbtest {

namespace {

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[4];
    for (const uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, text.empty() ? "%02X" : " %02X", byte);
        text += digits;
    }
    return text;
}

}  // namespace

const char* VerdictText(LoggedFrame::Verdict verdict)
{
    switch (verdict) {
    case LoggedFrame::Verdict::kGood: return "good";
    case LoggedFrame::Verdict::kBadChecksum: return "bad checksum";
    case LoggedFrame::Verdict::kJunk: return "junk";
    case LoggedFrame::Verdict::kWrongRate: return "wrong rate";
    }
    return "?";
}

std::string LoggedFrame::Text() const
{
    char head[64];
    std::snprintf(head, sizeof head, "%lld %s ", static_cast<long long>(timeMs),
                  direction == Direction::kFromHost ? "<-" : "->");
    std::string text = head;
    if (command >= 0) {
        std::snprintf(head, sizeof head, "0x%02X ", command);
        text += head;
    }
    return text + "[" + Hex(bytes) + "] " + VerdictText(verdict);
}

int64_t CFrameLog::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CFrameLog::Add(LoggedFrame entry)
{
    using namespace std::chrono;
    entry.timeUs = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    entry.timeMs = entry.timeUs / 1000;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back(std::move(entry));
    }
    m_added.notify_all();
}

std::vector<LoggedFrame> CFrameLog::Entries() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_entries;
}

size_t CFrameLog::Count(const Match& match) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), match));
}

bool CFrameLog::WaitFor(const Predicate& predicate, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_added.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return predicate(m_entries); });
}

bool CFrameLog::WaitForCount(const Match& match, size_t count, int timeoutMs) const
{
    return WaitFor(
        [&](const std::vector<LoggedFrame>& entries) {
            return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), match)) >= count;
        },
        timeoutMs);
}

std::string CFrameLog::Text() const
{
    std::string text;
    for (const LoggedFrame& entry : Entries())
        text += entry.Text() + "\n";
    return text;
}

}  // namespace zbtest
