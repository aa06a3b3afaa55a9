#include "OldSocketHeedraWnd.h"

#include "OldSocketHeedraApp.h"
#include "OldSocketMsg.h"

namespace {
constexpr unsigned int kNoTool = 0;
constexpr unsigned int kHeedraEraser = 1;
constexpr unsigned int kHeedraOtherEraser = 15;
}  // namespace

OldSocketHeedraWnd::OldSocketHeedraWnd(ZBHeedraApp* app, HWND window, unsigned int down, unsigned int move,
                                       unsigned int up, bool needsClipping, bool wantsMouseEvents)
    : Brd50HeedraWnd(app, window, down, move, up, needsClipping, false), m_bWantsMouseEvents(wantsMouseEvents)
{
    SetClientCoordinates(false);
}

bool OldSocketHeedraWnd::SendXMLAnnot(const wchar_t*, int)
{
    return true;
}

long OldSocketHeedraWnd::PostXYMessage(unsigned int message, unsigned int wParam, long lParam)
{
    auto* app = dynamic_cast<OldSocketHeedraApp*>(GetZBHeedraApp());
    return app ? app->SendSocketMsg(OldSocketMsg::MSG_CONTACT, message, wParam, lParam) : 0;
}

bool OldSocketHeedraWnd::AppWantsMouseEvents(unsigned int tool)
{
    return m_bWantsMouseEvents && (tool == kNoTool || tool == kHeedraEraser || tool == kHeedraOtherEraser);
}
