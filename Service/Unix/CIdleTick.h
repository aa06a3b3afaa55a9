#pragma once
// The work of the service's 100 ms idle timer, apart from the timer that drives it. Each tick
// first looks for a gap of more than 10 s since the previous tick on the monotonic clock (the
// machine slept or the main thread was blocked): then the boards are taken off line, the main
// thread sleeps 2 s and the boards are brought back. Then it writes queued log lines: at most 10
// writer calls of at most 8 lines each. Main thread only.

#include <cstdint>
#include <functional>

class CIdleTick {
public:
    // What a tick acts on; every empty member stands for the real one (the monotonic clock in
    // milliseconds, the board router of the application object, Sleep).
    struct Hooks {
        std::function<uint64_t()> now;
        std::function<void()> takeAllBoardsOffline;
        std::function<void()> bringAllBoardsOnline;
        std::function<void(unsigned int)> sleep;
    };

    static constexpr uint64_t kSleepGapMs = 10000;
    static constexpr unsigned int kResumePauseMs = 2000;
    static constexpr int kLogWritesPerTick = 10;

    CIdleTick() : CIdleTick(Hooks()) {}
    explicit CIdleTick(Hooks hooks);

    void Tick();

private:
    void RestartBoards();

    Hooks m_hooks;
    bool m_bStarted = false;
    uint64_t m_oldTime = 0;  // the previous tick
};
