#pragma once
// The screen saver through the desktop's screen-saver commands (xscreensaver first, the GNOME one
// when that fails). Each call runs its commands through the shell and waits for them.

#include "WinDefs.h"

// True when the last command run succeeded.
bool StartScreenSaver();
bool CloseScreenSaver();
// Keeps the screen saver from starting while a board is used; the wait status of the last command
// run (0 success).
int SignalMouseActivity();

// Fixed results.
void ResetScreenSaver();                            // nothing
long CheckScreenSaverFunc(HWND window, long data);  // 0
long KillScreenSaverFunc(HWND window, long data);   // 0
bool IsScreenSaverRunning();                        // false
