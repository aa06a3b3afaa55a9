#pragma once
// Keeps refused peers from flooding a log: the first refusal of a minute is written at once,
// the later ones of that minute are only counted, and the count is written with the first
// refusal after the minute.
//
// Threads: one thread at a time (each server keeps its own).

#include <cstdint>

class CRefusalLog {
public:
    static constexpr uint64_t WINDOW_MS = 60000;

    // A refusal at `nowMs` (monotonic): whether to write its line now; *suppressed is the count
    // of refusals not written since the last line (0 when none).
    bool Note(uint64_t nowMs, unsigned long* suppressed);

private:
    bool m_started = false;
    uint64_t m_windowStart = 0;
    unsigned long m_suppressed = 0;
};
