#pragma once
// The legacy analyser's list of commands that wait for an answer: each record names the bytes of
// the expected answer it compares and a deadline in monotonic milliseconds.
//
// Threads: every operation is safe from any thread; the list's lock is never held while a caller's
// code runs.

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

struct tagWAITRESPONSE {
    unsigned char expected[4] = {0, 0, 0, 0}; // command code, d1, d2, d3
    unsigned char compare[4] = {0, 0, 0, 0};  // nonzero: the byte at the same position must match
    uint64_t deadlineMs = 0;                  // timed out once the clock has passed it
};

class CLegacyWaitList {
public:
    void Add(const tagWAITRESPONSE& record);
    // Removes every record whose compared bytes all equal the payload's.
    void RemoveMatching(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3);
    // Removes every record that matches `probe` in the sense of Match.
    void RemoveLike(const tagWAITRESPONSE& probe);
    // True when a record matches `probe`: bytes are compared where both flag them.
    bool Match(const tagWAITRESPONSE& probe) const;
    // Takes out, in list order, the records whose deadline is before `nowMs`.
    std::vector<tagWAITRESPONSE> TakeExpired(uint64_t nowMs);
    void Clear();
    size_t Size() const;
    // Without the lock: no record is waiting (a frame that answers a record is read only after
    // the record's command was queued, so it sees the record).
    bool IsEmpty() const { return m_count.load(std::memory_order_acquire) == 0; }

private:
    // Under the lock, after each change of the list.
    void Recount() { m_count.store(m_Records.size(), std::memory_order_release); }

    mutable std::mutex m_csRecords; // guards m_Records
    std::list<tagWAITRESPONSE> m_Records;
    std::atomic<size_t> m_count{0}; // m_Records' size
};

// A record expecting (c, d1, d2, d3) where `compare` flags the compared bytes (bit 0 = c ...
// bit 3 = d3), due `timeoutMs` after `nowMs`.
tagWAITRESPONSE MakeWaitResponse(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3,
                                 unsigned compare, uint64_t nowMs, uint64_t timeoutMs);
