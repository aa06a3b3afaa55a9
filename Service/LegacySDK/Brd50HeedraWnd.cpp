#include "Brd50HeedraWnd.h"

#include <algorithm>
#include <cstdint>

#include "Brd50HeedraApp.h"
#include "CAtlString.h"
#include "CLegacyPostQueue.h"
#include "DesktopWindows.h"
#include "ServiceLog.h"
#include "WindowMessages.h"

namespace {
const wchar_t kHeedraWndLog[] = L"Service/Brd50HeedraWnd";
constexpr unsigned int kPointerShift = 8;
constexpr int kYShift = 16;
constexpr unsigned long kHeedraWordMask = 0xFFFF;
constexpr int kClassNameLength = 256;
// Mouse-button down, up and double-click messages.
constexpr unsigned int kLeftDown = 513;
constexpr unsigned int kLeftDouble = 515;
constexpr unsigned int kRightDown = 516;
constexpr unsigned int kRightDouble = 518;
constexpr unsigned int kMiddleDown = 519;
constexpr unsigned int kMiddleDouble = 521;
// Down messages that decide mouse events by the proxy window's class.
constexpr unsigned int kSlideShowDown = 1027;
constexpr unsigned int kHeedraDown = 1040;
constexpr unsigned int kClientAsksMouse = 256;
const wchar_t kSlideShowClass[] = L"PR_SlideShow";
const wchar_t kSlideShowProxyClass[] = L"VidazIroru";
const wchar_t kHeedraProxyClass[] = L"HeedraUniqueClass";

long PackPoint(tagPOINT point)
{
    return static_cast<long>((static_cast<unsigned long>(point.x) & kHeedraWordMask) |
                             (static_cast<unsigned long>(point.y) & kHeedraWordMask) << kYShift);
}

unsigned int HeedraWindowId(CZBSDKWnd window)
{
    return static_cast<unsigned int>(window.GetWindow());
}

bool InRect(const tagRECT& rect, tagPOINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

CAtlString ClassOf(HWND window)
{
    wchar_t name[kClassNameLength] = {};
    GetClassName(window, name, kClassNameLength - 1);
    return CAtlString(name);
}
}  // namespace

Brd50HeedraWnd::Brd50HeedraWnd(ZBHeedraApp* app, HWND window, unsigned int down, unsigned int move, unsigned int up,
                               bool needsClipping, bool acceptXmlAnnotations)
    : ZBHeedraWindow(app, CZBSDKWnd(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window))),
                     acceptXmlAnnotations),
      m_bNeedsClipping(needsClipping),
      m_uiDownMsg(down),
      m_uiMoveMsg(move),
      m_uiUpMsg(up)
{
}

void Brd50HeedraWnd::SetProxyWindow(HWND window, unsigned int message)
{
    m_hProxyWnd = window;
    m_uiProxyMsg = message;
}

unsigned int Brd50HeedraWnd::MessageOfState(ZBSDK_CONTACT_STATE state) const
{
    switch (state) {
    case ZBSDK_CONTACT_DOWN:
        return m_uiDownMsg;
    case ZBSDK_CONTACT_MOVE:
        return m_uiMoveMsg;
    case ZBSDK_CONTACT_UP:
        return m_uiUpMsg;
    default:
        return 0;
    }
}

unsigned int Brd50HeedraWnd::ContactWParam(unsigned short pointer) const
{
    unsigned int button = 0;
    if (m_uiDownMsg == kLeftDown || m_uiDownMsg == kLeftDouble)
        button = LEFT_BUTTON_BYTE;
    else if (m_uiDownMsg == kRightDown || m_uiDownMsg == kRightDouble)
        button = RIGHT_BUTTON_BYTE;
    else if (m_uiDownMsg == kMiddleDown || m_uiDownMsg == kMiddleDouble)
        button = MIDDLE_BUTTON_BYTE;
    return button ? (static_cast<unsigned int>(pointer) << kPointerShift) + button : pointer;
}

void Brd50HeedraWnd::SendProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, int, tagPOINT point, long)
{
    const CZBSDKWnd window = GetRegWindow();
    // The one X look-up of a contact: moves and the up use the rectangle of its down.
    if (state == ZBSDK_CONTACT_DOWN && !GetWindowRect_ZBSDKWnd(window, &m_rcWindow))
        m_rcWindow = tagRECT{0, 0, 0, 0};
    if (NeedsClipping())
        ClipToRect(m_rcWindow, point);
    // An X window is its own client area: client and window coordinates are the same.
    point.x -= m_rcWindow.left;
    point.y -= m_rcWindow.top;
    const unsigned int message = MessageOfState(state);
    if (message == 0 || !IsWindow_ZBSDKWnd(window))
        return;
    const unsigned int wParam = ContactWParam(pointer);
    if (state != ZBSDK_CONTACT_MOVE)
        DebugServiceLog(kHeedraWndLog, __LINE__, ZBLOG_DEBUG, L"Brd50HeedraWnd_ProjXY(0x%08x, %d, %d, (%d, %d))",
                        HeedraWindowId(window), message, wParam, point.x, point.y);
    PostXYMessage(message, wParam, PackPoint(point));
}

void Brd50HeedraWnd::ClipToClient(tagPOINT& point) const
{
    // An X window is its own client area: its screen rectangle. Unread or empty, nothing is clipped.
    tagRECT client = {0, 0, 0, 0};
    if (GetWindowRect_ZBSDKWnd(GetRegWindow(), &client))
        ClipToRect(client, point);
}

void Brd50HeedraWnd::ClipToRect(const tagRECT& client, tagPOINT& point)
{
    if (IsRectEmpty(&client))
        return;
    point.x = std::min<LONG>(std::max<LONG>(point.x, client.left + 1), client.right - 1);
    point.y = std::min<LONG>(std::max<LONG>(point.y, client.top + 1), client.bottom - 1);
}

long Brd50HeedraWnd::PostXYMessage(unsigned int message, unsigned int wParam, long lParam)
{
    if (!m_hProxyWnd)
        return 0;
    // Posting reaches another program: the main thread does it, off the touch road.
    CLegacyPostQueue& queue = CLegacyPostQueue::Instance();
    if (m_uiProxyMsg)
        queue.PostWindowMessage(m_hProxyWnd, m_uiProxyMsg, HeedraWindowId(GetRegWindow()), 0);
    return queue.PostWindowMessage(m_hProxyWnd, message, wParam, lParam) ? 1 : 0;
}

bool Brd50HeedraWnd::SendXMLAnnot(const wchar_t*, int)
{
    if (!m_uiProxyMsg)
        return false;
    SendMessage(m_hProxyWnd, m_uiProxyMsg, HeedraWindowId(GetRegWindow()), 0);
    return true;
}

bool Brd50HeedraWnd::WantsMouseEvents(tagPOINT point, unsigned int tool, int)
{
    const CZBSDKWnd window = GetRegWindow();
    // An X window is its own client area: one read of its rectangle gives the client rectangle and
    // the point in client coordinates. A window that cannot be read has an empty one.
    tagRECT client = {0, 0, 0, 0};
    tagRECT screen = {0, 0, 0, 0};
    if (GetWindowRect_ZBSDKWnd(window, &screen)) {
        client = tagRECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
        point = tagPOINT{point.x - screen.left, point.y - screen.top};
    }
    if (!InRect(client, point) || IsIconic_ZBSDKWnd(window)) {
        CAtlString name;
        GetClassName_ZBSDKWnd(window, name);
        return name.Left(12) != kSlideShowClass;
    }
    const CAtlString proxyClass = ClassOf(m_hProxyWnd);
    switch (m_uiDownMsg) {
    case kSlideShowDown: {
        if (proxyClass != kSlideShowProxyClass)
            return false;
        auto* app = dynamic_cast<Brd50HeedraApp*>(GetZBHeedraApp());
        return app && app->SendClientMessage(true, kClientAsksMouse, PackPoint(point)) ==
                          static_cast<long>(kClientAsksMouse);
    }
    case kHeedraDown:
        return proxyClass == kHeedraProxyClass;
    case kLeftDown:
        return AppWantsMouseEvents(tool);
    default:
        return false;
    }
}

bool Brd50HeedraWnd::AppWantsMouseEvents(unsigned int)
{
    return dynamic_cast<Brd50HeedraApp*>(GetZBHeedraApp()) != nullptr;
}
