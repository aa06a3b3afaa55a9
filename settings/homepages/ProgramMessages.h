#pragma once
// Messages to the programs named by the class name of their main window.

#include "WinDefs.h"

// Posts the message to the program of that window class when the class is in the window-class
// table and its program answers; a name outside the table reaches nobody. True when posted.
BOOL PostToProgramWindow(const wchar_t* className, UINT message, UINT wParam, LONG lParam);
