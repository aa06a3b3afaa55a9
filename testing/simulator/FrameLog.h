#pragma once
// The record of every frame a simulated controller heard from the host and sent to it, for tests
// to query and to wait on. Thread-safe: the simulator's thread adds, any thread reads and waits.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace zbtest {

struct LoggedFrame {
    enum class Direction { kFromHost, kToHost };
    enum class Verdict {
        kGood,         // a well-formed frame
        kBadChecksum,  // its check failed (heard: dropped; sent: made so on purpose)
        kJunk,         // bytes that begin no frame
        kWrongRate,    // heard while the host's line rate was not the controller's: dropped
    };

    int64_t timeMs = 0;  // monotonic clock (CLOCK_MONOTONIC), milliseconds
    int64_t timeUs = 0;  // the same moment in microseconds
    Direction direction = Direction::kFromHost;
    Verdict verdict = Verdict::kGood;
    int command = -1;              // -1 for junk and bytes heard at a wrong rate
    std::vector<uint8_t> payload;  // protocol 2: the payload; legacy: d1, d2, d3
    std::vector<uint8_t> bytes;    // everything on the wire
    int frameMode = 0;             // legacy frame mode 1..4; 0 for protocol 2

    bool IsFrom(int wantedCommand) const { return direction == Direction::kFromHost && command == wantedCommand; }
    bool IsTo(int wantedCommand) const { return direction == Direction::kToHost && command == wantedCommand; }
    // One line for failure messages: "<- 0x00 [01] good", "-> junk [00 13]".
    std::string Text() const;
};

// "good", "bad checksum", "junk", "wrong rate".
const char* VerdictText(LoggedFrame::Verdict verdict);

class CFrameLog {
public:
    using Predicate = std::function<bool(const std::vector<LoggedFrame>&)>;
    using Match = std::function<bool(const LoggedFrame&)>;

    // Stamps the entry with the current time and wakes the waiters.
    void Add(LoggedFrame entry);

    std::vector<LoggedFrame> Entries() const;
    size_t Count(const Match& match) const;
    // Whether `predicate` holds for the whole log within `timeoutMs`; tested at once and after
    // every new entry, under the log's lock (it must not call the log).
    bool WaitFor(const Predicate& predicate, int timeoutMs) const;
    // Whether `count` entries match within `timeoutMs`.
    bool WaitForCount(const Match& match, size_t count, int timeoutMs) const;
    // All entries, one a line (for failure messages).
    std::string Text() const;

    static int64_t NowMs();

private:
    mutable std::mutex m_lock;  // guards m_entries
    mutable std::condition_variable m_added;
    std::vector<LoggedFrame> m_entries;
};

}  // namespace zbtest
