#pragma once
// Win32 timers over Qt timers. A timer of a window (handles are small numbers below 1000) is known by
// the caller's id: SetTimer with an id the window already runs restarts that timer. A windowless
// timer gets a new id at every call. Timers run on the application's Qt event loop, whichever thread
// starts or stops them; callbacks get WM_TIMER and the timer's id. Each window has 1000 timer slots
// for the life of the process.

#include "CMyObject.h"

// The timer's id; 0 for a window handle of 1000 or more, or when the window's slots are used up.
unsigned int SetTimer(HWND window, unsigned int id, unsigned int milliseconds, TIMERPROC callback);
// False when the window has no live timer with that id.
bool KillTimer(HWND window, unsigned int timerId);
