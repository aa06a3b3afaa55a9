#include "CDidav50SDKWnd.h"

#include "CBrdIPCListener.h"
#include "DesktopWindows.h"

namespace {
CDidav50SDKWnd* pCurrentInstance_G = nullptr;
CDidav50SDKWnd::ExitRoutine pExitRoutine_G = nullptr;
HWND hDidav50Wnd_G = nullptr;
}  // namespace

void CDidav50SDKWnd::SetExitRoutine(ExitRoutine routine)
{
    pExitRoutine_G = routine;
}

CDidav50SDKWnd* CDidav50SDKWnd::GetCurrentInstance()
{
    return pCurrentInstance_G;
}

CDidav50SDKWnd::CDidav50SDKWnd()
{
    if (!pCurrentInstance_G)
        pCurrentInstance_G = this;
}

CDidav50SDKWnd::~CDidav50SDKWnd()
{
    if (pCurrentInstance_G == this)
        pCurrentInstance_G = nullptr;
}

HWND CDidav50SDKWnd::CreateMainWindow()
{
    return hDidav50Wnd_G;
}

HWND CDidav50SDKWnd::GetSafeHwnd()
{
    return hDidav50Wnd_G;
}

long CDidav50SDKWnd::OnRegisteredMessage(HWND window, unsigned int message, unsigned int wParam, long lParam)
{
    return MainWndProc(window, message, wParam, lParam);
}

long CDidav50SDKWnd::MainWndProc(HWND window, unsigned int message, unsigned int wParam, long lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

long CDidav50SDKWnd::OnQueryProjectedMsg()
{
    return 0;
}

long CDidav50SDKWnd::OnDisplayChange(unsigned int, long)
{
    return 0;
}

void CDidav50SDKWnd::OnDestroy()
{
    if (pExitRoutine_G)
        pExitRoutine_G();
    PostQuitMessage(0);
}

void CDidav50SDKWnd::OnTimer()
{
}

long CDidav50SDKWnd::OnQueryVersionMsg()
{
    return 0;
}

void CDidav50SDKWnd::TimerCallback(HWND, unsigned int, uintptr_t, DWORD)
{
}
