#pragma once
// The service's Win32 window calls. The service has no windows of its own on the desktop: most
// calls are fixed-result stubs whose results the callers branch on. The SDK window helpers
// (..._ZBSDKWnd) work on the native X11 window of a CZBSDKWnd.

#include "CAtlString.h"
#include "CZBSDKWnd.h"
#include "WinDefs.h"
#include "WinGeometry.h"

class ZBHeedraWindow;
class ZBrdSDK;

// Fixed results.
int GetWindowText(HWND window, wchar_t* buffer, int size);              // 0, buffer untouched
int GetClassName(HWND window, wchar_t* buffer, int size);               // 0, buffer untouched
HWND WindowFromPoint(tagPOINT point);                                    // null
HWND WindowFromPointAndCheckUAC(tagPOINT point);                         // null
HWND GetParent(HWND window);                                             // null
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags);  // 0
BOOL ShowWindow(HWND window, int command);                               // 0
BOOL SetForegroundWindow(HWND window);                                   // 0
BOOL IsWindow(HWND window);                                              // true
HWND GetForegroundWindow();                                              // null
BOOL ClientToScreen(HWND window, tagPOINT* point);                       // 0, untouched
BOOL GetWindowRect(HWND window, tagRECT* rect);                          // 0, untouched
long DefWindowProc(HWND window, unsigned int message, unsigned int wParam, long lParam);  // 0
UINT MapVirtualKey(UINT code, UINT mapType);                             // 0
bool WantsDoubleClicks(HWND window);                                     // false
void AllowNetmeetingControlSwitch(unsigned int allow);                   // nothing
void GiveWindowFocus(HWND window);                                       // nothing
int WSAAsyncSelect(int socket, HWND window, unsigned int message, long events);  // -1

bool IsWindow_ZBSDKWnd(CZBSDKWnd window);                                // true
int GetClassName_ZBSDKWnd(CZBSDKWnd window, CAtlString& name);           // 0, untouched
int ScrollBarHitTest_ZBSDKWnd(CZBSDKWnd window, tagPOINT point);         // 0: no scroll bar
void SetWindowAppId_ZBSDKWnd(CZBSDKWnd& window, int appId);              // nothing
BOOL GetClientRect_ZBSDKWnd(CZBSDKWnd window, tagRECT* rect);            // 0, untouched
BOOL ClientToScreen_ZBSDKWnd(CZBSDKWnd window, tagPOINT* point);         // 0, untouched
BOOL ScreenToClient_ZBSDKWnd(CZBSDKWnd window, tagPOINT* point);         // 0, untouched
bool IsIconic_ZBSDKWnd(CZBSDKWnd window);                                // false

// Ends the process at once with the code (no event loop shut-down, no ExitInstance).
[[noreturn]] void PostQuitMessage(int code);
// The pointer position from Qt; TRUE.
BOOL GetCursorPos(tagPOINT* point);
// Qt's double-click interval in milliseconds.
UINT GetDoubleClickTime();
// Qt's beep; 0. The arguments are ignored.
BOOL Beep(DWORD frequency, DWORD duration);
BOOL MessageBeep(UINT type);
// Service coordinates are X screen coordinates: copied unchanged.
void ConvertPointToSystemCoords(const tagPOINT& in, tagPOINT& out);
void ConvertPointToBoardServiceCoords(const tagPOINT& in, tagPOINT& out);

unsigned long GetWindowId_ZBSDKWnd(CZBSDKWnd window);
// The window's rectangle in root coordinates; false for a null output or when it cannot be read.
bool GetWindowRect_ZBSDKWnd(CZBSDKWnd window, tagRECT* rect);
bool PointInWindow_ZBSDKWnd(CZBSDKWnd window, tagPOINT point);
// "t: %d, l:%d, wxh:%d x %d" of the window's rectangle; returns the text's length.
int GetWindowText_ZBSDKWnd(CZBSDKWnd window, CAtlString& text);

// The registry the desktop asks for windows under a point (the application object's); set at start.
void SetServiceSdkRegistry(ZBrdSDK* registry);
// The registered window at the point, asked of the registry with an empty window; null without one.
ZBHeedraWindow* FindHeedraWindowFromPoint(tagPOINT point, unsigned int tool, int pointerId);
