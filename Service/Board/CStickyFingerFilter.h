#pragma once
// Drag assist of one board: at a contact up the board asks the filter to hold the up for a short
// delay, so that a finger lifted briefly during a drag and put down again near where it left
// continues the same contact. A held up is played (the board's contacts end) when the delay
// has passed, or at once when the next contact starts far away, or near the previous contact's
// first point (a second tap stays a double tap).
//
// Settings: "DragAssistEnable", "DragAssistDelayTime" (ms), "DragAssistMinGap",
// "DragAssistMaxGap" (raw units, 0..4095 per axis).
//
// Threads: the board's data thread only: positions, ups and the deadline (the thread's wait ends
// at Deadline() and it calls OnDeadline). The setters may come from the router's thread; the
// settings are atomics, the held up and points belong to the data thread.

#include <atomic>
#include <cstdint>

class CZENTABoard;

class CStickyFingerFilter {
public:
    // The board's end of a held up: its pending-lost-contact flag and contact slots 0 and 2.
    struct HeldUp {
        bool pendingLostContact = false;
        unsigned short slot0 = 0;
        unsigned short slot2 = 0;
    };

    // Takes the board's drag-assist settings.
    explicit CStickyFingerFilter(CZENTABoard* board);
    CStickyFingerFilter(const CStickyFingerFilter&) = delete;
    CStickyFingerFilter& operator=(const CStickyFingerFilter&) = delete;

    // A contact up with the board's state at the up. Holds it when armed, enabled and the board
    // has no tool; otherwise ends the board's contacts at once. False without a board.
    bool HoldContactUp(bool pendingLostContact, unsigned short slot0, unsigned short slot2);
    // Ends the held contact now.
    void PlayContactUp();
    // Every position of a contact, before it reaches its handler.
    void OnXYMessage(unsigned int msg, long x, long y, long z);

    // Monotonic ms at which the held up is played; 0 while none is held.
    uint64_t Deadline() const { return m_upHeld ? m_deadline : 0; }
    // Plays the held up when `now` has reached its deadline.
    void OnDeadline(uint64_t now);
    bool IsUpHeld() const { return m_upHeld; }

    void SetFilterEnable(bool enable) { m_bEnabled.store(enable); }
    void SetDelayTime(int ms) { m_nDelayTime.store(ms); }
    void SetMinimalDragRadius(int gap) { m_nMinGap.store(gap); }
    void SetMaximalDragRadius(int gap) { m_nMaxGap.store(gap); }
    void ResetContactDownCounter() { m_nContactDownCounter = 0; }
    void IncreamentContactDownCounter() { ++m_nContactDownCounter; }

    // -1 when x1 or x2 is -1; else the distance, truncated.
    static int DistanceBetweenPoints(long x1, long y1, long x2, long y2);

private:
    void ForgetHeldUp();

    CZENTABoard* const m_pBoard;
    std::atomic<bool> m_bEnabled{false};
    std::atomic<int> m_nDelayTime{100};
    std::atomic<int> m_nMinGap{20};
    std::atomic<int> m_nMaxGap{700};

    // Data thread only.
    bool m_bArmed = true;
    bool m_upHeld = false;
    uint64_t m_deadline = 0;
    HeldUp m_held;
    unsigned int m_nContactDownCounter = 0;
    long m_downX = -1;
    long m_downY = -1;
    long m_lastX = -1;
    long m_lastY = -1;
};
