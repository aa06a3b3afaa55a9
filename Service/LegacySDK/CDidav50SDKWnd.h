#pragma once
// The service's legacy window "DIDAV50": older client programs send it window messages through
// the inter-program listener, and the service calls its handlers directly. Everything runs on the
// service's main (Qt) thread. A 1000 ms timer drives housekeeping.
//
// The first object built (the registry's) becomes the current instance, on which the window
// procedure and the timer work; a later object, such as a temporary one made to handle a screen
// resize, does not displace it.

#include <QMetaObject>

#include <cstdint>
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
    // Registered messages handled here.
    static const unsigned int m_uiAreYouMsg;      // "ARE_YOU_A_ZENTABOARD"
    static const unsigned int m_uiBoardCountMsg;  // "GET_ZENTA_BOARD_COUNT"

    // The current instance, or null.
    static CDidav50SDKWnd* GetCurrentInstance();

    CDidav50SDKWnd();
    // DestroyMainWindow; clears the current instance when it is this.
    ~CDidav50SDKWnd() override;
    CDidav50SDKWnd(const CDidav50SDKWnd&) = delete;
    CDidav50SDKWnd& operator=(const CDidav50SDKWnd&) = delete;

    // Takes the handle of "DIDAV50", moves the (hidden) window out of sight, starts the listener
    // and the 1000 ms timer; returns the handle. Needs the Qt application object. The listener and
    // the timer end when the application's event loop ends, or with DestroyMainWindow.
    HWND CreateMainWindow();
    // Stops the timer and the listener (the handle stays).
    void DestroyMainWindow();
    // The handle when it is set and the window exists; otherwise clears it and answers 0.
    HWND GetSafeHwnd();

    long OnRegisteredMessage(HWND window, unsigned int message, unsigned int wParam, long lParam) override;
    // The message table on the current instance; DefWindowProc without one, with a null window
    // and for messages not handled.
    static long MainWndProc(HWND window, unsigned int message, unsigned int wParam, long lParam);

    // 1 in the low 16 bits and the board number in the high 16 bits for the current board when it
    // is projected, else for the first projected board of the list; 0 when there is none.
    long OnQueryProjectedMsg();
    // Logs "OnDisplayChange" at level 32 and updates the router's display information; 0. Uses no
    // state of the object.
    long OnDisplayChange(unsigned int depth, long size);
    // When the timer runs: the service's exit routine, then the timer is stopped. Then the process
    // ends with status 0.
    [[noreturn]] void OnDestroy();
    // Keeps the window hidden.
    void OnTimer();
    // The service version: major in the low 16 bits, minor in the high 16 bits.
    static long OnQueryVersionMsg();
    // The enabled boards that are on line (status 0) or remote (status 12).
    static long OnQueryBoardCount();

    bool IsTimerRunning() const { return m_timerId != 0; }

private:
    static void TimerCallback(HWND window, unsigned int message, uintptr_t timerId, DWORD time);
    long WindowProc(HWND window, unsigned int message, unsigned int wParam, long lParam);

    unsigned int m_timerId = 0;  // 0 when no timer runs
    std::unique_ptr<CBrdIPCListener> m_listener;
    QMetaObject::Connection m_quitConnection;  // ends the listener with the event loop
};
