#pragma once
// Whether a waiter looks for what it awaits before it sleeps (CThreadBase::LookBriefly): only
// while the last thing it awaited came within the look. A look then saves the wake-up of what
// comes at once, looking in vain costs at most one look after each that paid, and a waiter whose
// answers take longer than the look never spins. One gate belongs to one waiting thread.

#include <cstdint>

class CLookGate {
public:
    explicit CLookGate(uint64_t lookNs) : m_lookNs(lookNs) {}

    bool ShouldLook() const { return m_lastCameSoon; }
    // What was awaited came at `cameNs` (MonotonicClock) for a wait that began at `sinceNs`; a
    // thing there before the wait began came at once.
    void NoteCame(uint64_t sinceNs, uint64_t cameNs) { m_lastCameSoon = cameNs <= sinceNs + m_lookNs; }
    // The wait ended without it (a time-out).
    void NoteNotCome() { m_lastCameSoon = false; }

private:
    uint64_t m_lookNs;
    bool m_lastCameSoon = true;
};
