#include "Brd50HeedraApp.h"

#include <cstdint>

#include "Brd50HeedraWnd.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "ServiceLog.h"

namespace {
const wchar_t kHeedraAppLog[] = L"Service/Brd50HeedraApp";
constexpr int kAppToolOtherEraser = 15;
constexpr int kAppToolEraser = 1;
}  // namespace

Brd50HeedraApp::Brd50HeedraApp(HWND window) : ZBHeedraApp(CZBSDKWnd()), m_hAppWnd(window) {}

void Brd50HeedraApp::SendNonProjXY(unsigned short, ZBSDK_CONTACT_STATE, tagPOINT)
{
    // Non-projected contacts have no carrier to a window-message application.
}

void Brd50HeedraApp::SendTool(CZENTABoard* board, int tool, int source, bool, int contactIndex, bool force,
                              _TOOL_MODE mode, bool)
{
    const int number = board ? board->GetBoardNumber() : 0;
    const unsigned char model = board ? board->GetModelNumber() : 0;
    if (!NewTool(number, tool, source, contactIndex, force, 0, mode, model))
        return;
    const bool projected = board ? theApp_G.m_serviceSettings.GetBoardIsProjected(number) : true;
    const int told = tool == kAppToolOtherEraser ? kAppToolEraser : tool;
    DebugServiceLog(kHeedraAppLog, __LINE__, ZBLOG_SDK,
                    L"SendTool to window app - window 0x%x, board projected %d, app projected %d, tool type %d, "
                    L"tool source %d",
                    static_cast<unsigned int>(reinterpret_cast<uintptr_t>(m_hAppWnd)), projected ? 1 : 0,
                    ProjectedHeedra() ? 1 : 0, told, source);
    PostClientMessage(projected, 0, told);
}

void Brd50HeedraApp::SendButton(unsigned short board, bool projected, unsigned short button, unsigned short)
{
    if (m_uiProjClientMsg == m_uiNonprojClientMsg) {
        PostClientMessage(projected, button, board);
        return;
    }
    PostClientMessage(true, button, board);
    PostClientMessage(false, button, board);
}

void Brd50HeedraApp::SendHardwareChange(unsigned short board)
{
    PostClientMessage(true, NOTICE_HARDWARE_CHANGE, board);
}

void Brd50HeedraApp::SendErrorLogChange()
{
    PostClientMessage(true, NOTICE_ERROR_LOG_CHANGE, 0);
}

void Brd50HeedraApp::SendQBarButtonEvent(int button)
{
    PostClientMessage(true, NOTICE_DISPLAY_BAR_BUTTON, button);
}

unsigned int Brd50HeedraApp::ClientMessageOf(bool projected) const
{
    const unsigned int message = projected ? m_uiProjClientMsg : m_uiNonprojClientMsg;
    return IsWindow(m_hAppWnd) ? message : 0;
}

// Window messages of the service reach no client window in this system.
long Brd50HeedraApp::PostClientMessage(bool, unsigned int, long)
{
    return 0;
}

long Brd50HeedraApp::SendClientMessage(bool, unsigned int, long)
{
    return 0;
}

ZBHeedraWindow* Brd50HeedraApp::RegisterWindow(HWND window, unsigned int down, unsigned int move, unsigned int up,
                                               bool needsClipping, HWND proxy, unsigned int proxyMessage, bool flag)
{
    auto* registered = new Brd50HeedraWnd(this, window, down, move, up, needsClipping, flag);
    registered->SetProxyWindow(proxy, proxyMessage);
    AddHeedraWindow(registered);
    return registered;
}

void Brd50HeedraApp::SetProjClientMsg(unsigned int message)
{
    m_uiProjClientMsg = message;
    SetProjHeedra(message != 0);
}

void Brd50HeedraApp::SetNonprojClientMsg(unsigned int message)
{
    m_uiNonprojClientMsg = message;
    SetNonprojHeedra(message != 0);
}

void Brd50HeedraApp::SetProjected()
{
    if (m_uiProjClientMsg == 0)
        SetProjClientMsg(m_uiNonprojClientMsg);
    SetProjHeedra(true);
}

void Brd50HeedraApp::SetXYMsgIDs(unsigned int down, unsigned int move, unsigned int up)
{
    m_uiDownMsg = down;
    m_uiMoveMsg = move;
    m_uiUpMsg = up;
}
