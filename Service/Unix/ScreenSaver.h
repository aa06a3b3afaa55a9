#pragma once
// The screen saver through the desktop's screen-saver commands (xscreensaver first, the GNOME one
// when that fails). Each call runs its commands through the shell and waits for them.

#include <cstdint>

#include "WinDefs.h"

// True when the last command run succeeded.
bool StartScreenSaver();
bool CloseScreenSaver();
// Closes the screen saver when IsScreenSaverRunning, else starts it (waits for the commands).
void ToggleScreenSaver();
// Any thread, no wait: ToggleScreenSaver later on the main thread (nothing without an application).
void PostScreenSaverToggle();
// Keeps the screen saver from starting while a board is used; the wait status of the last command
// run (0 success).
int SignalMouseActivity();

// The form of the device data's road (contacts, status reports, calibration samples): only notes
// that a board was used (any thread, no wait); no command runs on the caller's thread.
void StampMouseActivity();
// On the main thread: when a board was used since the last call, resets the X server's screen
// saver, at most once every kScreenSaverResetMs (now in monotonic ms); true when it reset.
constexpr uint64_t kScreenSaverResetMs = 5000;
bool ResetScreenSaverAfterActivity(uint64_t now);

// Fixed results.
void ResetScreenSaver();                            // nothing
long CheckScreenSaverFunc(HWND window, long data);  // 0
long KillScreenSaverFunc(HWND window, long data);   // 0

// Whether the screen saver runs as far as this process knows: StartScreenSaver succeeded and no
// close or activity signal succeeded since (any thread).
bool IsScreenSaverRunning();
