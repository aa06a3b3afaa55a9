#pragma once
// The fixed waits of the GUI programs (a dialog's pause before it goes on). A wait blocks the
// calling thread for the given time, unless a recorder is installed: then the wait is only
// recorded and returns at once, so that a test sees which waits a program asked for.

#include <vector>

namespace FixedWait {

// Waits `milliseconds`, or records them while a RecordedWaits lives.
void Wait(unsigned long milliseconds);

// Installs itself as the recorder while it lives (GUI thread only; one at a time, the latest
// wins and the one before comes back when it ends).
class RecordedWaits {
public:
    RecordedWaits();
    ~RecordedWaits();
    RecordedWaits(const RecordedWaits&) = delete;
    RecordedWaits& operator=(const RecordedWaits&) = delete;

    // The waits asked for, in order, in milliseconds.
    const std::vector<unsigned long>& Waits() const { return m_waits; }
    void Clear() { m_waits.clear(); }

private:
    friend void Wait(unsigned long milliseconds);
    std::vector<unsigned long> m_waits;
    RecordedWaits* m_previous;
};

}  // namespace FixedWait
