#pragma once
// The timers of one window: up to 1000 Qt timers, each known by its caller's timer id, run by the
// Qt event loop of the application's thread. Slots are never given back.

#include <QBasicTimer>
#include <QObject>

#include <atomic>
#include <cstdint>

#include "WinDefs.h"

// The Win32 timer message.
constexpr unsigned int WM_TIMER = 275;
constexpr int kTimerSlotsPerWindow = 1000;

typedef void (*TIMERPROC)(HWND window, unsigned int message, uintptr_t timerId, DWORD time);

class CMyObject : private QObject {
public:
    // Lives in the application's thread, whichever thread builds it.
    CMyObject(HWND window, TIMERPROC callback);

    // Restarts the live timer with this id, or starts one in the next free slot. Returns the id;
    // 0 when every slot has been used.
    unsigned int StartTimer(unsigned int id, unsigned int milliseconds, bool reuseId);
    // Stops the live timer with this id; false when there is none.
    bool StopTimer(unsigned int id);
protected:
    // Calls the callback with the window, WM_TIMER, the timer's id and the tick count.
    void timerEvent(QTimerEvent* event) override;

private:
    struct Slot {
        std::atomic<unsigned int> id{0};  // the caller's id; 0 once stopped
        QBasicTimer timer;     // touched only on the application's thread
    };

    int FindLive(unsigned int id) const;
    // Starts or stops a slot's Qt timer on the application's thread.
    void Schedule(int slot, int milliseconds);

    unsigned int m_nextSlot = 0;  // slots in use; guarded by the timer table's lock
    HWND m_window;
    TIMERPROC m_callback;
    Slot m_slots[kTimerSlotsPerWindow];
};
