#pragma once
// The service's legacy window "DIDAV50": older client programs send it window messages through
// the inter-program listener, and the service calls its handlers directly. Everything runs on the
// service's main (Qt) thread. A 1000 ms timer drives housekeeping.
//
// The first object built becomes the current instance, on which the window procedure and the
// timer work; a later object (a temporary one made to handle a screen resize) does not displace it.

#include <memory>

#include "ILegacySDKWindow.h"
#include "WinDefs.h"

class CBrdIPCListener;

class CDidav50SDKWnd : public ILegacySDKWindow {
public:
    // Id and period of the housekeeping timer.
    static constexpr unsigned int TIMER_ID = 11;
    static constexpr unsigned int TIMER_PERIOD_MS = 1000;
    // Fixed window messages handled here.
    static constexpr unsigned int MSG_DESTROY = 2;
    static constexpr unsigned int MSG_DISPLAY_CHANGE = 126;
    static constexpr unsigned int MSG_TIMER = 275;
    static constexpr unsigned int MSG_QUERY_PROJECTED = 1025;
    static constexpr unsigned int MSG_QUERY_VERSION = 1026;

    // What the window's destruction runs before the process ends (the service's exit routine);
    // installed by the application shell. Null: nothing.
    using ExitRoutine = void (*)();
    static void SetExitRoutine(ExitRoutine routine);

    // The current instance, or null.
    static CDidav50SDKWnd* GetCurrentInstance();

    CDidav50SDKWnd();
    // Deletes the listener, stops the timer it started; clears the current instance when it is this.
    ~CDidav50SDKWnd() override;
    CDidav50SDKWnd(const CDidav50SDKWnd&) = delete;
    CDidav50SDKWnd& operator=(const CDidav50SDKWnd&) = delete;

    // Takes the handle of "DIDAV50", moves the (hidden) window out of sight, starts the listener
    // and the 1000 ms timer. Returns the handle. Needs the Qt application object.
    HWND CreateMainWindow();
    // The handle when it is set and the window exists; otherwise clears it and answers 0.
    HWND GetSafeHwnd();

    long OnRegisteredMessage(HWND window, unsigned int message, unsigned int wParam, long lParam) override;
    // The message table; DefWindowProc without a current instance or with a null window.
    static long MainWndProc(HWND window, unsigned int message, unsigned int wParam, long lParam);

    // 1 in the low 16 bits and the board number in the high 16 bits for the current board when it
    // is projected, else for the first projected board of the list; 0 when there is none.
    long OnQueryProjectedMsg();
    // Logs "OnDisplayChange" at level 32 and updates the router's display information; 0.
    long OnDisplayChange(unsigned int depth, long size);
    // When the timer runs: the exit routine, then the timer is stopped. Then the process ends with
    // status 0.
    [[noreturn]] void OnDestroy();
    // Hides the window and runs the board router's timer work.
    void OnTimer();
    // The service version: major in the low 16 bits, minor in the high 16 bits.
    long OnQueryVersionMsg();

    bool IsTimerRunning() const { return m_timerId != 0; }

private:
    static void TimerCallback(HWND window, unsigned int message, uintptr_t timerId, DWORD time);

    bool m_showKeyboardAtLogon = false;
    unsigned int m_timerId = 0;  // 0 when no timer runs
    std::unique_ptr<CBrdIPCListener> m_listener;
};
