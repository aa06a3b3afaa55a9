#include "LegacyWaitList.h"

#include <algorithm>

namespace {

bool PayloadMatches(const tagWAITRESPONSE& record, const unsigned char payload[4])
{
    for (int i = 0; i < 4; ++i)
        if (record.compare[i] && record.expected[i] != payload[i])
            return false;
    return true;
}

bool RecordsMatch(const tagWAITRESPONSE& record, const tagWAITRESPONSE& probe)
{
    for (int i = 0; i < 4; ++i)
        if (record.compare[i] && probe.compare[i] && record.expected[i] != probe.expected[i])
            return false;
    return true;
}

} // namespace

void CLegacyWaitList::Add(const tagWAITRESPONSE& record)
{
    std::lock_guard<std::mutex> lock(m_csRecords);
    m_Records.push_back(record);
    Recount();
}

void CLegacyWaitList::RemoveMatching(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
{
    if (IsEmpty())
        return;
    const unsigned char payload[4] = {c, d1, d2, d3};
    std::lock_guard<std::mutex> lock(m_csRecords);
    m_Records.remove_if([&](const tagWAITRESPONSE& r) { return PayloadMatches(r, payload); });
    Recount();
}

void CLegacyWaitList::RemoveLike(const tagWAITRESPONSE& probe)
{
    std::lock_guard<std::mutex> lock(m_csRecords);
    m_Records.remove_if([&](const tagWAITRESPONSE& r) { return RecordsMatch(r, probe); });
    Recount();
}

bool CLegacyWaitList::Match(const tagWAITRESPONSE& probe) const
{
    std::lock_guard<std::mutex> lock(m_csRecords);
    return std::any_of(m_Records.begin(), m_Records.end(),
                       [&](const tagWAITRESPONSE& r) { return RecordsMatch(r, probe); });
}

std::vector<tagWAITRESPONSE> CLegacyWaitList::TakeExpired(uint64_t nowMs)
{
    std::vector<tagWAITRESPONSE> expired;
    std::lock_guard<std::mutex> lock(m_csRecords);
    for (auto it = m_Records.begin(); it != m_Records.end();) {
        if (it->deadlineMs < nowMs) {
            expired.push_back(*it);
            it = m_Records.erase(it);
        } else {
            ++it;
        }
    }
    Recount();
    return expired;
}

void CLegacyWaitList::Clear()
{
    std::lock_guard<std::mutex> lock(m_csRecords);
    m_Records.clear();
    Recount();
}

size_t CLegacyWaitList::Size() const
{
    std::lock_guard<std::mutex> lock(m_csRecords);
    return m_Records.size();
}

tagWAITRESPONSE MakeWaitResponse(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3,
                                 unsigned compare, uint64_t nowMs, uint64_t timeoutMs)
{
    tagWAITRESPONSE record;
    const unsigned char bytes[4] = {c, d1, d2, d3};
    for (int i = 0; i < 4; ++i) {
        record.expected[i] = bytes[i];
        record.compare[i] = (compare >> i) & 1u;
    }
    record.deadlineMs = nowMs + timeoutMs;
    return record;
}
