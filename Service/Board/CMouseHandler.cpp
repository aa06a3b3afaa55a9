#include "CMouseHandler.h"

#include <cstdlib>

#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "DesktopWindows.h"
#include "IDeviceClock.h"
#include "IKeyboard.h"
#include "IMouse.h"
#include "LastMouseEventInfo.h"
#include "ServiceLog.h"

using namespace ZENTABoardPrivate;

namespace {

// Pointer types of the injector.
constexpr int kPointerMouse = 0;
constexpr int kPointerPen = 1;
constexpr int kPointerEraser = 2;
constexpr int kPointerFinger = 3;

// Key codes of the modifier keys of behaviours 5, 6 and 7.
unsigned short ModifierKey(int behaviour)
{
    switch (behaviour) {
    case SHIFT_MOUSE_CLICK:
        return 32;
    case CTRL_MOUSE_CLICK:
        return 33;
    case ALT_MOUSE_CLICK:
        return 18;
    default:
        return 0;
    }
}

int PointerTypeOf(int behaviour)
{
    switch (behaviour) {
    case ERASER_MOUSE_CLICK:
        return kPointerEraser;
    case PEN_MOUSE_CLICK:
        return kPointerPen;
    case FINGER_MOUSE_CLICK:
        return kPointerFinger;
    default:
        return kPointerMouse;
    }
}

IMOUSE_CLICK_TYPE ClickTypeOf(int behaviour)
{
    switch (behaviour) {
    case RIGHT_MOUSE_CLICK:
        return IMOUSE_CLICK_RIGHT;
    case MIDDLE_MOUSE_CLICK:
        return IMOUSE_CLICK_MIDDLE;
    default:
        return IMOUSE_CLICK_LEFT;
    }
}

bool WithinZone(int32_t a, int32_t b, int zone)
{
    return std::abs(static_cast<int16_t>(a - b)) <= zone;
}

}  // namespace

CMouseHandler::CMouseHandler() : m_uDoubleClickTime(::GetDoubleClickTime())
{
    LastMouseEventInfoSharedMem::Init();
}

CMouseHandler::~CMouseHandler() = default;

const wchar_t* CMouseHandler::NextClickName(int mode)
{
    static const wchar_t* const names[] = {L"NEXT_CLICK_NOT_SET", L"LEFT_MOUSE_CLICK",  L"RIGHT_MOUSE_CLICK",
                                           L"MIDDLE_MOUSE_CLICK", L"FLOAT_MOUSE_CLICK", L"SHIFT_MOUSE_CLICK",
                                           L"CTRL_MOUSE_CLICK",   L"ALT_MOUSE_CLICK",   L"ERASER_MOUSE_CLICK",
                                           L"PEN_MOUSE_CLICK",    L"FINGER_MOUSE_CLICK"};
    return mode >= 0 && mode <= 10 ? names[mode] : L"UNKNOWN";
}

const wchar_t* CMouseHandler::BehaviourName(int mode)
{
    static const wchar_t* const names[] = {L"LEFT", L"RIGHT", L"MIDDLE", L"FLOAT", L"SHIFT",
                                           L"CTRL", L"ALT",   L"ERASER", L"PEN",   L"FINGER"};
    return mode >= 1 && mode <= 10 ? names[mode - 1] : L"UNKNOWN";
}

const wchar_t* CMouseHandler::ToolModeName(int mode)
{
    static const wchar_t* const names[] = {L"TM_UNKNOWN", L"TM_FINGER", L"TM_PEN", L"TM_ERASER"};
    return mode >= 0 && mode <= 3 ? names[mode] : L"";
}

NEXTMOUSECLICK CMouseHandler::GetMouseButtonBehaviour() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_eButtonBehaviour;
}

NEXTMOUSECLICK CMouseHandler::GetNextMouseClick() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_eNextMouseClick;
}

void CMouseHandler::SetContactBehaviour(NEXTMOUSECLICK behaviour)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_eButtonBehaviour = behaviour;
}

void CMouseHandler::SetIMouse(IMouse* mouse)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_pMouse = mouse;
}

IMouse* CMouseHandler::GetIMouse() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_pMouse;
}

void CMouseHandler::SetIKeyboard(IKeyboard* keyboard)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_pKeyboard = keyboard;
}

void CMouseHandler::SetPointerID(int pointerId)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_nPointerID = pointerId;
}

int CMouseHandler::GetPointerID() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_nPointerID;
}

void CMouseHandler::SetToolMode(_TOOL_MODE mode)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_eToolMode = mode;
}

_TOOL_MODE CMouseHandler::GetToolMode() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_eToolMode;
}

void CMouseHandler::SetInjectorIdentity(const MouseInjectorIdentity& identity)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_identity = identity;
}

bool CMouseHandler::IsButtonDown() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_bButtonDown;
}

IMouse* CMouseHandler::Injector()
{
    if (!m_pMouse)
        m_pMouse = theApp_G.m_hal.m_pMouse;
    return m_pMouse;
}

void CMouseHandler::RecordEvent(int pointerId, uint32_t now)
{
    LastMouseEventInfoSharedMem::SetPointerId(pointerId);
    LastMouseEventInfoSharedMem::SetInputType(m_eToolMode);
    LastMouseEventInfoSharedMem::SetTimeStamp(now);
}

void CMouseHandler::PrepareInjector(IMouse* mouse, int pointerId)
{
    mouse->m_nPointerID = pointerId;
    mouse->m_nProductID = m_identity.productId;
    mouse->m_nSerialNumber = m_identity.serialNumber;
    mouse->m_nScreen = m_identity.displayName;
}

void CMouseHandler::PressModifier(int behaviour, bool press)
{
    const unsigned short key = ModifierKey(behaviour);
    if (key == 0)
        return;
    IKeyboard* keyboard = m_pKeyboard ? m_pKeyboard : theApp_G.m_hal.m_pKeyboard;
    if (keyboard)
        keyboard->SystemKeyboardEvent(key, 0, press ? 0 : 2);
}

void CMouseHandler::MouseButtonDown(int pointerId, tagPOINT pt, int zone, bool dblClickAssist, unsigned short pressure)
{
    CCriticalSectionProtectScope guard(&m_lock);
    const uint32_t now = TickCountMS();
    RecordEvent(pointerId, now);
    if (m_bRightClickBubbleShown) {
        // The announced click happens (or goes nowhere): the clients take their bubble back.
        if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
            server->SendRightClickBubble(0, 1);
        m_bRightClickBubbleShown = false;
    }
    IMouse* mouse = Injector();
    if (!mouse)
        return;
    PrepareInjector(mouse, pointerId);
    const int enableVTPC = theApp_G.m_serviceSettings.GetEnableVTPCDriver();
    mouse->BypassVTPCDriver(enableVTPC == 0);
    if (m_bButtonDown)
        MouseButtonUp(pointerId, pt);

    const int behaviour = m_eNextMouseClick != NEXT_CLICK_NOT_SET ? m_eNextMouseClick : m_eButtonBehaviour;
    m_nDownBehaviour = static_cast<unsigned short>(behaviour);
    PressModifier(behaviour, true);

    m_bDoubleClick = false;
    if (!dblClickAssist && behaviour != RIGHT_MOUSE_CLICK && behaviour != MIDDLE_MOUSE_CLICK &&
        behaviour != FLOAT_MOUSE_CLICK && m_bHasDown && now - m_dwLastDownTime < m_uDoubleClickTime && zone >= 1 &&
        WithinZone(pt.x, m_nLastDownX, zone) && WithinZone(pt.y, m_nLastDownY, zone) && !m_bMovedBeyondZone) {
        pt = {m_nLastDownX, m_nLastDownY};
        m_bDoubleClick = true;
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Double click detected for contact %d.", pointerId);
    }
    m_bMovedBeyondZone = false;

    // The move delay is a flag of the settings: 1 ms when set.
    const unsigned long moveDelay = theApp_G.m_serviceSettings.GetMouseMoveDelay() ? 1 : 0;
    const auto pointer = static_cast<IMOUSE_POINTER_TYPE>(PointerTypeOf(behaviour));
    const bool preMove = behaviour != FLOAT_MOUSE_CLICK && behaviour != FINGER_MOUSE_CLICK && moveDelay != 0;
    int result = 0;
    if (behaviour == FLOAT_MOUSE_CLICK)
        result = mouse->SystemAbsoluteMouseMove(pointerId, pt.x, pt.y, static_cast<IMOUSE_POINTER_TYPE>(0), 0);
    else if (preMove)
        result = mouse->SystemAbsoluteMouseDownAfter(moveDelay, ClickTypeOf(behaviour), pt.x, pt.y, pointer, pressure);
    else
        result = mouse->SystemAbsoluteMouseDown(pointerId, ClickTypeOf(behaviour), pt.x, pt.y, true, pointer, pressure);
    ZBDEBUGLOG(ZBLOG_CONTACTS,
               L"Mouse down for contact %d (xy is %d,%d, pressure is %d, move delay %d, mouse behavior %s (%d), tool "
               L"mode %s (%d)) result %d, enable VTPC driver %d",
               pointerId, pt.x, pt.y, pressure, static_cast<int>(moveDelay), NextClickName(behaviour), behaviour,
               ToolModeName(m_eToolMode), m_eToolMode, result, enableVTPC);
    m_nLastSentX = m_nLastDownX = pt.x;
    m_nLastSentY = m_nLastDownY = pt.y;
    m_dwLastDownTime = now;
    m_nLastPointerID = pointerId;
    m_bButtonDown = true;
    m_bHasDown = true;
}

void CMouseHandler::MouseButtonUp(int pointerId, tagPOINT pt)
{
    CCriticalSectionProtectScope guard(&m_lock);
    LastMouseEventInfoSharedMem::SetTimeStamp(TickCountMS());
    IMouse* mouse = Injector();
    if (!mouse || !m_bButtonDown)
        return;
    PrepareInjector(mouse, pointerId);
    if (m_bDoubleClick)
        pt = {m_nLastDownX, m_nLastDownY};
    const int behaviour = m_nDownBehaviour;
    // The injector releases where the pointer is: a drag whose last positions were filtered out
    // first goes to where the contact ended.
    if (!m_bDoubleClick && (pt.x != m_nLastSentX || pt.y != m_nLastSentY) &&
        theApp_G.m_serviceSettings.GetIsDragEnabled() && behaviour != NEXT_CLICK_NOT_SET &&
        ModifierKey(behaviour) == 0) {
        mouse->SystemAbsoluteMouseMove(pointerId, pt.x, pt.y, static_cast<IMOUSE_POINTER_TYPE>(PointerTypeOf(behaviour)),
                                       0);
        m_nLastSentX = pt.x;
        m_nLastSentY = pt.y;
    }
    int result = 0;
    if (behaviour == FLOAT_MOUSE_CLICK)
        result = mouse->SystemAbsoluteMouseMove(pointerId, pt.x, pt.y, static_cast<IMOUSE_POINTER_TYPE>(0), 0);
    else
        result = mouse->SystemAbsoluteMouseUp(pointerId, ClickTypeOf(behaviour), pt.x, pt.y, true,
                                              static_cast<IMOUSE_POINTER_TYPE>(PointerTypeOf(behaviour)), 0);
    ZBDEBUGLOG(ZBLOG_CONTACTS,
               L"Mouse up for contact %d (xy is %d,%d, mouse behavior %s (%d), tool mode %s (%d)) result %d", pointerId,
               pt.x, pt.y, NextClickName(behaviour), behaviour, ToolModeName(m_eToolMode), m_eToolMode, result);
    m_bButtonDown = false;
    PressModifier(behaviour, false);
    SetNextMouseClick(NEXT_CLICK_NOT_SET);
}

void CMouseHandler::MouseMoveTo(int pointerId, tagPOINT pt, int zone, bool dblClickAssist, bool press,
                                unsigned short pressure)
{
    CCriticalSectionProtectScope guard(&m_lock);
    RecordEvent(pointerId, TickCountMS());
    IMouse* mouse = Injector();
    if (!mouse)
        return;
    PrepareInjector(mouse, pointerId);
    if (!m_bButtonDown && press) {
        MouseButtonDown(pointerId, pt, zone, dblClickAssist, pressure);
        return;
    }
    if (pt.x == m_nLastSentX && pt.y == m_nLastSentY)
        return;
    if (std::abs(pt.x - m_nLastDownX) > zone || std::abs(pt.y - m_nLastDownY) > zone)
        m_bMovedBeyondZone = true;
    if (!theApp_G.m_serviceSettings.GetIsDragEnabled() || m_bDoubleClick)
        return;
    m_nLastSentX = pt.x;
    m_nLastSentY = pt.y;
    m_nLastPointerID = pointerId;
    const int behaviour = m_nDownBehaviour;
    if (behaviour == NEXT_CLICK_NOT_SET || ModifierKey(behaviour) != 0)
        return;
    const int result = mouse->SystemAbsoluteMouseMove(pointerId, pt.x, pt.y,
                                                      static_cast<IMOUSE_POINTER_TYPE>(PointerTypeOf(behaviour)), pressure);
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"Mouse move for contact %d (xy is %d,%d, pressure is %d) result %d", pointerId, pt.x,
               pt.y, pressure, result);
}

void CMouseHandler::ReleaseHeldButton(int pointerId)
{
    if (m_bButtonDown)
        MouseButtonUp(pointerId, {m_nLastSentX, m_nLastSentY});
}

void CMouseHandler::MouseClick(int pointerId, NEXTMOUSECLICK which)
{
    CCriticalSectionProtectScope guard(&m_lock);
    ReleaseHeldButton(pointerId);
    IMouse* mouse = Injector();
    if (!mouse)
        return;
    PrepareInjector(mouse, pointerId);
    if (which >= LEFT_MOUSE_CLICK && which <= MIDDLE_MOUSE_CLICK)
        mouse->SystemRelativeMouseClick(ClickTypeOf(which), true);
}

void CMouseHandler::MouseScrollWheel(int pointerId, int delta)
{
    CCriticalSectionProtectScope guard(&m_lock);
    // Read before the release, whose up clears the pending mode.
    const int mode = m_eNextMouseClick;
    ReleaseHeldButton(pointerId);
    IMouse* mouse = Injector();
    if (!mouse)
        return;
    PrepareInjector(mouse, pointerId);
    PressModifier(mode, true);
    mouse->SystemMouseScrollWheel(delta);
    PressModifier(mode, false);
    SetNextMouseClick(NEXT_CLICK_NOT_SET);
}

void CMouseHandler::SetNextMouseClick(NEXTMOUSECLICK mode)
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (mode == m_eNextMouseClick)
        return;
    m_eNextMouseClick = mode;
    ZBDEBUGLOG(ZBLOG_DEBUG, L"SetNextMouseClick(%s)", BehaviourName(mode));
    // Every client hears the new state (queued, never waiting for a client).
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!server)
        return;
    const ZBSDK_MOUSE_STATE state = CBoardZBSDKServer::ServiceMouseStateToZBSDKMouseState(mode);
    server->SendMouseStateChange(state);
    // A right or middle next click is announced with a bubble (kind 0 right, 2 middle).
    if (state == ZBSDK_MOUSE_STATE_RIGHT || state == ZBSDK_MOUSE_STATE_MIDDLE) {
        server->SendRightClickBubble(0, state == ZBSDK_MOUSE_STATE_RIGHT ? 0 : 2);
        m_bRightClickBubbleShown = true;
    }
}
