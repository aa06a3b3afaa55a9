#pragma once
// Addressing another program of the suite by its window class: only a name of the window-class
// table (g_classNameArrayIPC) has a program behind it. A name the table lacks answers no handle,
// so nothing is posted for it; the table's lookup would send it to the generic class 1 instead.

#include "CAtlString.h"
#include "WinDefs.h"

// The class's handle (its place in the table, from 1) when the name is there exactly; else none.
HWND KnownWindowClass(const CAtlString& className);
// Posts the message to the program of a known class; false for an unknown name and when that
// program is not reachable.
bool PostToKnownWindowClass(const CAtlString& className, UINT message, UINT wParam = 0, LONG lParam = 0);
