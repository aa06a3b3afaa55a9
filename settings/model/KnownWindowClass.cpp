#include "KnownWindowClass.h"

#include <cwchar>

#include "WindowMessages.h"

HWND KnownWindowClass(const CAtlString& className)
{
    for (int i = 0; i < kWindowClassCount; ++i) {
        if (std::wcscmp(className.GetString(), g_classNameArrayIPC[i]) == 0)
            return reinterpret_cast<HWND>(static_cast<uintptr_t>(i + 1));
    }
    return nullptr;
}

bool PostToKnownWindowClass(const CAtlString& className, UINT message, UINT wParam, LONG lParam)
{
    const HWND window = KnownWindowClass(className);
    return window && PostMessage(window, message, wParam, lParam);
}
