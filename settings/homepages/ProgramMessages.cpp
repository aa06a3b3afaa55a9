#include "ProgramMessages.h"

#include <cwchar>

#include "WindowMessages.h"

BOOL PostToProgramWindow(const wchar_t* className, UINT message, UINT wParam, LONG lParam)
{
    bool known = false;
    for (int i = 0; className && i < kWindowClassCount && !known; ++i)
        known = std::wcscmp(className, g_classNameArrayIPC[i]) == 0;
    if (!known)
        return FALSE;
    HWND window = FindWindow(className);
    return window ? PostMessage(window, message, wParam, lParam) : FALSE;
}
