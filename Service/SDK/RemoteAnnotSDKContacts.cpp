// The registered window a remote board's contact belongs to, found at its down and kept to its up.

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "RemoteAnnotSDK.h"

namespace {

constexpr unsigned short kContactsEraser = 1;
constexpr unsigned short kEraserShape = 15;

}  // namespace

bool RemoteAnnotSDK::FindRemoteContactWindow(CZENTABoard* board, tagPOINT point)
{
    {
        ZBrdSDKLockAppData lock(*this);
        m_ContactWnd = CZBSDKWnd();
        if (ZBHeedraWindow* window = HeedraAppList().HeedraWindowFromPoint(point)) {
            m_ContactWnd = window->GetRegWindow();
            return true;
        }
    }
    if (!board)
        return false;
    const unsigned short tool = board->GetCurrentTool();
    if (tool == kContactsEraser || tool == kEraserShape)
        return true;
    // Outside the registry lock: the router takes its own.
    theApp_G.m_boardRouter.HandleToolChange(board, tool, tool, 0, false, 0, true, TM_UNKNOWN, false);
    return false;
}

bool RemoteAnnotSDK::SendRemoteXY(CZENTABoard* board, int contact, tagPOINT point, ZBSDK_CONTACT_STATE state)
{
    ZBrdSDKLockAppData lock(*this);
    if (m_ContactWnd.IsEmpty())
        return false;
    if (ZBHeedraWindow* window = HeedraAppList().HeedraWindowFromHWND(m_ContactWnd))
        window->SendRemoteXY(board, contact, point, state);
    return true;
}
