#pragma once
// When the controller simulator wrote its position frames, read from its log (microseconds of the
// monotonic clock, stamped just before each write), for the benchmarks timed from a board's line.
// Only the entries after a given count are looked at, so a call costs the same however long the
// log has grown. Any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameLog.h"

namespace simulator_positions {

// How many entries the log has.
inline size_t LogSize(const zbtest::CFrameLog& log)
{
    size_t size = 0;
    log.WaitFor(
        [&](const std::vector<zbtest::LoggedFrame>& entries) {
            size = entries.size();
            return true;
        },
        0);
    return size;
}

// Waits until a frame sent with `command` follows the log's first `from` entries; when the last
// one was written, or -1.
inline int64_t WrittenAfter(const zbtest::CFrameLog& log, int command, size_t from, int timeoutMs)
{
    int64_t writtenUs = -1;
    log.WaitFor(
        [&](const std::vector<zbtest::LoggedFrame>& entries) {
            for (size_t i = entries.size(); i > from; --i) {
                if (entries[i - 1].IsTo(command)) {
                    writtenUs = entries[i - 1].timeUs;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return writtenUs;
}

// When each frame sent with `command` after the log's first `from` entries was written, in order,
// once `count` of them are there or after `timeoutMs`.
inline std::vector<int64_t> AllWrittenAfter(const zbtest::CFrameLog& log, int command, size_t from, size_t count,
                                            int timeoutMs)
{
    std::vector<int64_t> times;
    log.WaitFor(
        [&](const std::vector<zbtest::LoggedFrame>& entries) {
            times.clear();
            for (size_t i = from; i < entries.size(); ++i)
                if (entries[i].IsTo(command))
                    times.push_back(entries[i].timeUs);
            return times.size() >= count;
        },
        timeoutMs);
    return times;
}

}  // namespace simulator_positions
