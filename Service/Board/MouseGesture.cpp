#include "MouseGesture.h"

#include <atomic>
#include <cstdlib>

#include "CContactHandler.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"

using namespace ZENTABoardPrivate;

namespace {

std::atomic<bool> s_inRightClickGesture{false};
std::atomic<bool> s_inMiddleClickGesture{false};
std::atomic<bool> s_inRightClickDeadZone{true};
std::atomic<bool> s_touchHoldEnabled{true};

constexpr int kDeadZonePixels = 10;
constexpr uint32_t kTouchHoldMs = 2000;
constexpr uint32_t kMiddleClickMs = 99;
constexpr uint32_t kRightClickMs = 1499;

CMouseHandler* Mouse()
{
    return theApp_G.m_mouseHandler.get();
}

bool Beyond(tagPOINT a, tagPOINT b, int pixels)
{
    return std::abs(a.x - b.x) > pixels || std::abs(a.y - b.y) > pixels;
}

}  // namespace

bool MouseGesture::InRightClickGesture()
{
    return s_inRightClickGesture.load();
}

bool MouseGesture::InMiddleClickGesture()
{
    return s_inMiddleClickGesture.load();
}

bool MouseGesture::InRightClickDeadZone()
{
    return s_inRightClickDeadZone.load();
}

void MouseGesture::ClearGestureFlags()
{
    s_inRightClickGesture.store(false);
    s_inMiddleClickGesture.store(false);
}

void MouseGesture::EnableTouchHold(bool enable)
{
    s_touchHoldEnabled.store(enable);
}

bool MouseGesture::IsTouchHoldEnabled()
{
    return s_touchHoldEnabled.load();
}

void MouseGesture::CheckForGesturesOnContactDown(CContactHandler* h)
{
    if (s_inRightClickGesture.load() || s_inMiddleClickGesture.load())
        return;
    CZENTABoard* board = h->GetBoard();
    if (!board->HasMouseDown(0)) {
        s_inRightClickDeadZone.store(true);
        CContactHandler::SetLastClick(TickCountMS(), h->GetDisplayPoint());
        ClearGestureFlags();
        return;
    }
    CMouseHandler* mouse = Mouse();
    if (h->GetContactID() == 0 || !board->PointerSettings()->mouseGestures || !mouse ||
        mouse->GetNextMouseClick() != NEXT_CLICK_NOT_SET)
        return;
    const tagPOINT first = board->GetLastDisplayPoint(0);
    const tagPOINT here = h->GetDisplayPoint();
    const uint32_t elapsed = TickCountMS() - CContactHandler::GetLastMouseClickTime();
    if (std::abs(here.x - first.x) > 99 || std::abs(here.y - first.y) > 49)
        return;
    if (elapsed <= kMiddleClickMs && board->HasMouseDown(0)) {
        MiddleClickGesture(h);
        h->SetIgnoreContact();
    } else if (here.x > first.x && elapsed <= kRightClickMs && s_touchHoldEnabled.load()) {
        RightClickGesture(h);
        h->SetIgnoreContact();
    }
}

void MouseGesture::MiddleClickGesture(CContactHandler* h)
{
    CMouseHandler* mouse = Mouse();
    if (!mouse || s_inRightClickGesture.load() || s_inMiddleClickGesture.exchange(true))
        return;
    mouse->SetPointerID(h->GetPointerID());
    mouse->MouseClick(h->GetPointerID(), MIDDLE_MOUSE_CLICK);
}

void MouseGesture::RightClickGesture(CContactHandler* h)
{
    CMouseHandler* mouse = Mouse();
    if (!mouse || !s_touchHoldEnabled.load() || s_inMiddleClickGesture.load() ||
        s_inRightClickGesture.exchange(true))
        return;
    mouse->SetPointerID(h->GetPointerID());
    mouse->MouseClick(h->GetPointerID(), RIGHT_MOUSE_CLICK);
}

void MouseGesture::EndRightClickGesture(CContactHandler* h)
{
    CMouseHandler* mouse = Mouse();
    if (mouse && !s_inRightClickDeadZone.load())
        mouse->MouseClick(h->GetPointerID(), LEFT_MOUSE_CLICK);
    s_inRightClickDeadZone.store(false);
    s_inRightClickGesture.store(false);
}

bool MouseGesture::HandleGestureEvents(CContactHandler* h)
{
    if (h->GetContactID() != 0 || !(h->HasMouseDown() || h->IsMouseTouch()))
        return true;
    CMouseHandler* mouse = Mouse();
    if (!mouse)
        return true;
    const bool up = h->GetContactState() == CContactHandler::kUp;
    const tagPOINT here = h->GetDisplayPoint();
    const auto s = h->GetBoard()->PointerSettings();
    if (s_inMiddleClickGesture.load()) {
        if (up) {
            mouse->MouseClick(h->GetPointerID(), LEFT_MOUSE_CLICK);
            s_inMiddleClickGesture.store(false);
        } else {
            mouse->MouseMoveTo(h->GetPointerID(), here, s->doubleClickZone, s->doubleClickAssist, false, 0xFFFF);
        }
        return false;
    }
    if (s_inRightClickGesture.load()) {
        if (up) {
            EndRightClickGesture(h);
            return true;
        }
        if (s_inRightClickDeadZone.load() && Beyond(here, CContactHandler::GetClickLocation(), kDeadZonePixels)) {
            s_inRightClickDeadZone.store(false);
            return false;
        }
        mouse->MouseMoveTo(h->GetPointerID(), here, s->doubleClickZone, s->doubleClickAssist, false, 0xFFFF);
        return false;
    }
    if (Beyond(here, CContactHandler::GetClickLocation(), kDeadZonePixels))
        s_inRightClickDeadZone.store(false);
    if (s_inRightClickDeadZone.load() && s_touchHoldEnabled.load() &&
        TickCountMS() - CContactHandler::GetLastMouseClickTime() > kTouchHoldMs) {
        RightClickGesture(h);
        CContactHandler::SetLastClick(TickCountMS(), here);
        s_inRightClickDeadZone.store(true);
        return false;
    }
    return true;
}
