#include "ZBHeedraWindow.h"

#include "CZENTABoard.h"

ZBHeedraWindow::ZBHeedraWindow(ZBHeedraApp* app, CZBSDKWnd window, bool acceptXmlAnnotations)
    : m_RegWnd(window), m_pApp(app), m_bAcceptXMLAnnots(acceptXmlAnnotations)
{
}

void ZBHeedraWindow::SendProjXY(unsigned short, ZBSDK_CONTACT_STATE, int, tagPOINT, long) {}

void ZBHeedraWindow::SendRemoteXY(CZENTABoard* board, int contact, tagPOINT point, ZBSDK_CONTACT_STATE state)
{
    if (board)
        SendProjXY(static_cast<unsigned short>(board->GetBoardNumber()), state, contact, point, 0);
}

bool ZBHeedraWindow::SendXMLAnnot(const wchar_t*, int)
{
    return false;
}

bool ZBHeedraWindow::WantsMouseEvents(tagPOINT, unsigned int, int)
{
    return false;
}

ZBHeedraWindow* RegWindowList::HeedraWindowFromHWND(CZBSDKWnd window) const
{
    for (ZBHeedraWindow* item = First(); item; item = item->Next())
        if (item->GetRegWindow() == window)
            return item;
    return nullptr;
}
