#include "DesktopWindows.h"

#include <QApplication>
#include <QCursor>

#include <atomic>
#include <cstdlib>

#include "ZBrdSDK.h"

namespace {
std::atomic<ZBrdSDK*> pServiceRegistry_G{nullptr};
}  // namespace

int GetWindowText(HWND, wchar_t*, int)
{
    return 0;
}

int GetClassName(HWND, wchar_t*, int)
{
    return 0;
}

HWND WindowFromPoint(tagPOINT)
{
    return nullptr;
}

HWND WindowFromPointAndCheckUAC(tagPOINT point)
{
    return WindowFromPoint(point);
}

HWND GetParent(HWND)
{
    return nullptr;
}

BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT)
{
    return 0;
}

BOOL ShowWindow(HWND, int)
{
    return 0;
}

BOOL SetForegroundWindow(HWND)
{
    return 0;
}

BOOL IsWindow(HWND)
{
    return TRUE;
}

HWND GetForegroundWindow()
{
    return nullptr;
}

BOOL ClientToScreen(HWND, tagPOINT*)
{
    return 0;
}

BOOL GetWindowRect(HWND, tagRECT*)
{
    return 0;
}

long DefWindowProc(HWND, unsigned int, unsigned int, long)
{
    return 0;
}

UINT MapVirtualKey(UINT, UINT)
{
    return 0;
}

bool WantsDoubleClicks(HWND)
{
    return false;
}

void AllowNetmeetingControlSwitch(unsigned int)
{
}

void GiveWindowFocus(HWND)
{
}

int WSAAsyncSelect(int, HWND, unsigned int, long)
{
    return -1;
}

bool IsWindow_ZBSDKWnd(CZBSDKWnd)
{
    return true;
}

int GetClassName_ZBSDKWnd(CZBSDKWnd, CAtlString&)
{
    return 0;
}

int ScrollBarHitTest_ZBSDKWnd(CZBSDKWnd, tagPOINT)
{
    return 0;
}

void SetWindowAppId_ZBSDKWnd(CZBSDKWnd&, int)
{
}

BOOL GetClientRect_ZBSDKWnd(CZBSDKWnd, tagRECT*)
{
    return 0;
}

BOOL ClientToScreen_ZBSDKWnd(CZBSDKWnd, tagPOINT*)
{
    return 0;
}

BOOL ScreenToClient_ZBSDKWnd(CZBSDKWnd, tagPOINT*)
{
    return 0;
}

bool IsIconic_ZBSDKWnd(CZBSDKWnd)
{
    return false;
}

void PostQuitMessage(int code)
{
    std::exit(code);
}

BOOL GetCursorPos(tagPOINT* point)
{
    const QPoint position = QCursor::pos();
    if (point)
        *point = tagPOINT{position.x(), position.y()};
    return TRUE;
}

UINT GetDoubleClickTime()
{
    // Without a GUI application Qt answers its platform default, 400 ms, and warns; that default
    // is answered here at once.
    constexpr UINT kDefaultMs = 400;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return kDefaultMs;
    return static_cast<UINT>(QApplication::doubleClickInterval());
}

BOOL Beep(DWORD, DWORD)
{
    QApplication::beep();
    return 0;
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return 0;
}

void ConvertPointToSystemCoords(const tagPOINT& in, tagPOINT& out)
{
    out = in;
}

void ConvertPointToBoardServiceCoords(const tagPOINT& in, tagPOINT& out)
{
    out = in;
}

unsigned long GetWindowId_ZBSDKWnd(CZBSDKWnd window)
{
    return window.GetWindow();
}

bool GetWindowRect_ZBSDKWnd(CZBSDKWnd window, tagRECT* rect)
{
    return rect && window.GetWindowRect(*rect);
}

bool PointInWindow_ZBSDKWnd(CZBSDKWnd window, tagPOINT point)
{
    tagRECT rect = {0, 0, 0, 0};
    return window.GetWindowRect(rect) && PtInRect(&rect, point);
}

int GetWindowText_ZBSDKWnd(CZBSDKWnd window, CAtlString& text)
{
    tagRECT rect = {0, 0, 0, 0};
    window.GetWindowRect(rect);
    text.Format(L"t: %d, l:%d, wxh:%d x %d", static_cast<int>(rect.top), static_cast<int>(rect.left),
                static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top));
    return text.GetLength();
}

void SetServiceSdkRegistry(ZBrdSDK* registry)
{
    pServiceRegistry_G.store(registry);
}

ZBHeedraWindow* FindHeedraWindowFromPoint(tagPOINT point, unsigned int tool, int pointerId)
{
    ZBrdSDK* registry = pServiceRegistry_G.load();
    if (!registry)
        return nullptr;
    return registry->FindWindowFromPnt(CZBSDKWnd(), point, static_cast<int>(tool), pointerId, nullptr);
}
