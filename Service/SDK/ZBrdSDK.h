#pragma once
// The service's registry of SDK applications and their windows. This holds the calls the log and
// the desktop emulation make on it; the registry of applications itself is not kept yet, so it
// holds no application and no window.

#include <atomic>
#include <cstdint>

#include "CSCriticalSection.h"
#include "CZBSDKWnd.h"
#include "WinGeometry.h"

class ZBHeedraWindow;

class ZBrdSDK {
public:
    ZBrdSDK() = default;
    virtual ~ZBrdSDK() = default;
    ZBrdSDK(const ZBrdSDK&) = delete;
    ZBrdSDK& operator=(const ZBrdSDK&) = delete;

    // Under the registry's lock, tells every registered application that asked for it that the
    // error log changed.
    void SendErrorLogChange();
    // The registered window of the handle, or null; null with *wantsMouse true when that window
    // wants mouse events at the point. Logs the outcome at level 16.
    ZBHeedraWindow* FindWindowFromPnt(CZBSDKWnd window, tagPOINT point, int tool, int pointer, bool* wantsMouse);

    // Posts the message to every top-level window: the window handle of every class of the
    // suite, so every program whose window answers on its inter-program server receives it.
    void BroadcastToAllWindows(unsigned int message, unsigned int wParam, long lParam);

    CSCriticalSection& RegistryLock() { return m_registryLock; }

    // --- screen capture gate of contact events (any thread) ---
    // Ends a screen capture that began more than 1000 ms ago; true when contact events may be
    // processed now, false while a capture is in progress.
    bool ProcessContactEvents();
    // A screen capture begins now: contact events are held back until it ends.
    void BeginScreenCapture();

private:
    // Guards the registered applications and windows.
    CSCriticalSection m_registryLock;
    // When the screen capture in progress began (device clock ms); 0 while none is.
    std::atomic<uint64_t> m_nScreenCaptureStartMs{0};
};
