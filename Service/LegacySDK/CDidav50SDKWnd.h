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
#include <functional>
#include <memory>
#include <optional>

#include "ILegacySDKWindow.h"
#include "WinDefs.h"

class CBrdIPCListener;
class CBoardClient;
class CZENTABoard;

// A copy-data record of the legacy window: a kind, a byte count and the data (32-bit words, word
// 0 first). The data belongs to the caller and holds at least the byte count.
struct LegacyCopyData {
    uint32_t kind = 0;
    uint32_t byteCount = 0;
    const void* data = nullptr;
};

class CDidav50SDKWnd : public ILegacySDKWindow {
public:
    // The log source of the window's files, and the halves of a message argument.
    static constexpr wchar_t kLogFile[] = L"Service/CDidav50SDKWnd";
    static constexpr unsigned long kWordMask = 0xFFFF;
    static constexpr int kHighShift = 16;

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

    // --- window messages of older client programs (CDidav50SDKWndMessages.cpp and its neighbours) ---
    // Fixed messages.
    static constexpr unsigned int MSG_END_SESSION = 22;
    static constexpr unsigned int MSG_COPYDATA = 74;
    static constexpr unsigned int MSG_KEY_DOWN = 256;
    static constexpr unsigned int MSG_KEY_UP = 257;
    static constexpr unsigned int MSG_POWER = 536;
    static constexpr unsigned int MSG_DEVICE_CHANGE = 537;
    static constexpr unsigned int MSG_RIGHT_BUTTON_STATUS = 1073;
    static constexpr unsigned int MSG_SOCKET_CLIENT = 1106;
    static constexpr unsigned int MSG_SOCKET_CONTACT = 1107;
    static constexpr unsigned int MSG_SOCKET_NOTIFY = 1081;
    static constexpr unsigned int MSG_MOUSE_ASSIST_TEST = 1229;
    static constexpr unsigned int MSG_MOUSE_ASSIST_UPDATE = 1232;
    // Registered messages.
    static const unsigned int m_uiServiceMsg;        // "ZENTA_BOARD_SERVICE_MSG"
    static const unsigned int m_uiMouseToolMsg;      // "ZENTA_MOUSE_TOOL_MSG"
    static const unsigned int m_uiProjInactiveMsg;   // "PROJ_ZENTA_BOARD_INACTIVE"
    // Programs started on request (screen capture, keyboard) start at most once in this time.
    static constexpr uint64_t START_INTERVAL_MS = 1000;

    // The clock of the start interval (milliseconds, monotonic); tests set their own.
    void SetClock(std::function<uint64_t()> clock);

    // Tool queries: current board's tool settings, else the floating tools'. Colour, thickness
    // and filled answer for the projected pen (2 to 5) instead of tools 6, 10, 11, 12 and 13.
    static long OnQueryToolTypeMsg(int tool);  // 2 transparent, else 1
    static long OnQueryColorMsg(int tool);
    static long OnQueryThicknessMsg(int tool);
    static long OnQueryToolFilled(int tool);
    // The eraser size in both 16-bit halves.
    static long OnQueryEraserSizeMsg();
    // (colour << 8) + thickness, 0x80 when transparent, 0x40 when filled.
    static uint32_t ToolValue(int tool);

    // The record by kind; 0 except for a remote XML annotation. Every record is checked against its
    // byte count before it is read; records too short for their kind are ignored. Records of the
    // legacy socket name their client by its connection id in the word the record kind gives.
    long On_WM_COPYDATA(HWND sender, const LegacyCopyData* record);

    // Next-click toggles.
    long OnNextButtonFloat();
    long OnRightButtonStatus(unsigned int message, bool on);
    // Program starts through the tools launcher; the launcher's answer.
    long OnOrient();
    long OnToolConfigure();
    long OnPortConfigure();
    long OnKeyboard();
    long OnQuillon();
    long OnHoverdeck();
    long OnQuillonCapture();

private:
    // The handlers of the message table.
    bool HandleRegisteredMessage(unsigned int message, unsigned int wParam, long lParam, long* result);
    bool HandleFixedMessage(HWND window, unsigned int message, unsigned int wParam, long lParam, long* result);
    bool HandleToolMessage(unsigned int message, unsigned int wParam, long lParam, long* result);
    bool HandleBoardMessage(unsigned int message, unsigned int wParam, long lParam, long* result);
    bool HandleLaunchMessage(unsigned int message, long* result);
    long OnMouseToolMsg(unsigned int flags, long value);
    long OnEndSession(HWND window, unsigned int wParam, long lParam);
    // Board commands of the display tool bar and the camera bar; 0 for boards without object.
    long OnBoardCommand(unsigned int message, unsigned int board, long value);
    long OnSetCurrentPen(int pen);
    void OnSetToolSetting(unsigned int message, unsigned int value, int tool);
    long OnMouseAssistUpdate();

    // Whether a program of the kind may start now (and notes the start).
    bool MayStart(std::optional<uint64_t>& lastStart);
    // Copy-data kinds.
    // Remote records go to the registry's remote-annotation layer; short ones are dropped (0).
    void OnRemoteToolRecord(const uint32_t* words, uint32_t count);
    void OnRemoteContactRecord(uint32_t kind, const uint32_t* words, uint32_t count);
    long OnRemoteXmlRecord(const uint32_t* words, uint32_t count);
    void OnOrientationPoints(const uint32_t* words, uint32_t byteCount);
    void OnBoardRectangle(uint32_t kind, const uint32_t* words, uint32_t byteCount);
    void OnDisplayName(const uint32_t* words, uint32_t byteCount);
    void OnWindowRegistration(HWND sender, const uint32_t* words, uint32_t count);
    void OnNonprojRegistration(const uint32_t* words, uint32_t count);
    void OnOrientRegistration(const uint32_t* words, uint32_t count);

    bool m_bShowKeyboardAtLogon = false;
    std::function<uint64_t()> m_clock;
    std::optional<uint64_t> m_lastKeyboardStart;
    std::optional<uint64_t> m_lastCaptureStart;
private:
    static void TimerCallback(HWND window, unsigned int message, uintptr_t timerId, DWORD time);
    long WindowProc(HWND window, unsigned int message, unsigned int wParam, long lParam);

    unsigned int m_timerId = 0;  // 0 when no timer runs
    std::unique_ptr<CBrdIPCListener> m_listener;
    QMetaObject::Connection m_quitConnection;  // ends the listener with the event loop
};
