#pragma once
// The board service's legacy window object (the window of the class "DIDAV50"), as far as the
// legacy window listener uses it. The service implements it.

#include "WinDefs.h"

class ILegacySDKWindow {
public:
    virtual ~ILegacySDKWindow() = default;
    // Hands a registered message to the legacy window procedure; its answer. Called on the
    // service's main thread.
    virtual long OnRegisteredMessage(HWND window, unsigned int message, unsigned int wParam, long lParam) = 0;
};
