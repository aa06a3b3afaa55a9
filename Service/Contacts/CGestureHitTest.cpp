#include "CGestureHitTest.h"

#include "CGlobals.h"
#include "CZBSDKContactList.h"
#include "DesktopWindows.h"
#include "IBoardPropertiesAndCallbacks.h"
#include "NewTCPHeedraApp.h"
#include "NewTCPHeedraWin.h"
#include "ServiceLog.h"
#include "WinTime.h"
#include "X11Lookups.h"

namespace {

// SDK gesture states.
constexpr int kSdkGestureBegin = ZBSDK_GESTURE_BEGIN;
constexpr int kSdkGestureMove = ZBSDK_GESTURE_MOVE;
constexpr int kSdkGestureEnd = ZBSDK_GESTURE_END;

// Models whose blob swipe erases as a pointer.
constexpr unsigned char kErasingModels[] = {144, 155};

// The display point of a position.
tagPOINT ScreenPoint(const CContactPoint& point)
{
    const tagPOINT board{static_cast<LONG>(point.X()), static_cast<LONG>(point.Y())};
    tagPOINT screen{};
    ConvertPointToSystemCoords(board, screen);
    return screen;
}

CAtlString TypeName(int type)
{
    const char* name = GestureTypeName(type);
    return CAtlString(name ? name : "");
}

// The fields of a contact that delivery reads.
struct EssentialContact {
    CZBSDKWnd window;
    ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_NONE;
    int id = 0;
    float x = 0.0f;
    float y = 0.0f;
};

EssentialContact Unpack(const CZBSDKContact& contact)
{
    EssentialContact out;
    contact.GetEssentialContactData(out.window, out.state, out.id, out.x, out.y);
    return out;
}

unsigned int WindowId(const CZBSDKWnd& window)
{
    return static_cast<unsigned int>(window.GetWindow());
}

}  // namespace

void CGestureHitTest::Initialize(IZentaGesture* next, int board, IBoardPropertiesAndCallbacks* props,
                                 IGestureStateCallbacks* callbacks)
{
    m_pNext = next;
    m_nBoard = board;
    m_pBoard = props;
    m_pCallbacks = callbacks;
    m_nRouting = kRouteDesktop;
}

bool CGestureHitTest::IsPointGesture(int type)
{
    return type == GEST_POINT;
}

bool CGestureHitTest::IsScaleGesture(int type)
{
    return type == GEST_TWOFINGERSCALE || type == GEST_TWOBLOBSCALE;
}

bool CGestureHitTest::IsRotateGesture(int type)
{
    return type == GEST_TWOFINGERROTATE || type == GEST_TWOBLOBROTATE;
}

bool CGestureHitTest::IsEraserGesture(int type)
{
    return type == GEST_BLOBSWIPE;
}

bool CGestureHitTest::IsGestureSupportedByZBSDK(int type)
{
    return IsScaleGesture(type) || IsRotateGesture(type) || type == GEST_MULTIFINGERSWIPE;
}

bool CGestureHitTest::IsAdditionalGestureSupportedByZBSDK(int type)
{
    return type == GEST_TWOFINGERPAN || type == GEST_TWOFINGERTAP || type == GEST_TWOFINGERDWELL;
}

int CGestureHitTest::GestureTypeToZBSDKGestureType(int type)
{
    switch (type) {
    case GEST_TWOFINGERSCALE:
    case GEST_TWOBLOBSCALE: return ZBSDK_GT_SCALE;
    case GEST_TWOFINGERROTATE:
    case GEST_TWOBLOBROTATE: return ZBSDK_GT_ROTATE;
    case GEST_MULTIFINGERSWIPE: return ZBSDK_GT_MULTI_FINGER_SWIPE;
    case GEST_TWOFINGERTAP: return ZBSDK_GT_TWO_FINGER_TAP;
    case GEST_TWOFINGERDWELL: return ZBSDK_GT_TWO_FINGER_DWELL;
    case GEST_BLOBSWIPE: return ZBSDK_GT_BLOB_SWIPE;
    default: return ZBSDK_GT_TWO_FINGER_PAN;
    }
}

int CGestureHitTest::PointerId() const
{
    return GetPointerId(m_nPointerIndex, m_nBoard);
}

bool CGestureHitTest::ErasesWithBlobSwipe()
{
    if (!m_pBoard)
        return false;
    const unsigned char model = m_pBoard->GetModelNumber();
    for (unsigned char erasing : kErasingModels)
        if (model == erasing)
            return true;
    return false;
}

bool CGestureHitTest::ApplyEraserType(_GESTURE_EVENT& event)
{
    if (!IsEraserGesture(event.eType) || !ErasesWithBlobSwipe())
        return false;
    event.eType = GEST_POINT;
    return true;
}

int CGestureHitTest::GestureBegin(_GESTURE_EVENT& event)
{
    if (m_pCallbacks)
        m_pCallbacks->SetGestureHasBegun(true);
    m_nPointerIndex = m_nContactIndex;
    m_nRouting = kRouteDesktop;
    m_TargetWnd = CZBSDKWnd();

    const tagPOINT screen = ScreenPoint(event.ptContact);
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  Begin gesture %s (%d), xy = %f, %f", m_nBoard,
               TypeName(event.eType).GetString(), int(event.eType), double(event.ptContact.X()),
               double(event.ptContact.Y()));

    if (ApplyEraserType(event))
        m_pBoard->OnNewTool(1, 1, false, m_nPointerIndex, false, _TOOL_MODE(0), true);

    if (IsGestureSupportedByZBSDK(event.eType) || IsAdditionalGestureSupportedByZBSDK(event.eType))
        TestSdkGesture(event.eType, screen);
    else if (IsPointGesture(event.eType))
        TestPointerGesture(screen);

    if (RoutesToSdk()) {
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  Gesture hit test - send gestures through SDK for window 0x%x.",
                   m_nBoard, WindowId(m_TargetWnd));
        return SendToSdk(event, Phase::Begin);
    }
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  Gesture hit test - send gestures through OS for window 0x%x.", m_nBoard,
               WindowId(m_TargetWnd));
    return PassOn(event, Phase::Begin);
}

void CGestureHitTest::TestSdkGesture(int type, tagPOINT screen)
{
    ZBrdSDKLockAppData lock;
    ZBHeedraWindow* found = theApp_G.m_oldWndSDK.HeedraAppList().HeedraWindowFromPoint(screen);
    auto* window = dynamic_cast<NewTCPHeedraWin*>(found);
    if (!window)
        return;
    m_nRouting = window->GetSendGestures(m_nBoard);
    m_TargetWnd = window->GetRegWindow();
    // The additional gestures reach a window only when it asked for them too.
    if (m_nRouting != kRouteSdkAll && IsAdditionalGestureSupportedByZBSDK(type)) {
        m_nRouting = kRouteDesktop;
        m_TargetWnd = CZBSDKWnd();
    }
}

void CGestureHitTest::TestPointerGesture(tagPOINT screen)
{
    const CAtlString port = m_pBoard ? m_pBoard->GetFriendlyPortName() : CAtlString();
    ZBrdSDKLockAppData lock;
    const CZBSDKWnd under = WindowFromPoint_ZBSDKWnd(screen.x, screen.y);
    const int tool = m_pBoard ? m_pBoard->GetTool() : 0;
    bool wantsMouse = false;
    ZBHeedraWindow* found = theApp_G.m_oldWndSDK.FindWindowFromPnt(under, screen, tool, PointerId(), &wantsMouse);
    CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
    const bool nextClick = mouse && mouse->GetNextMouseClick() != ZENTABoardPrivate::NEXT_CLICK_NOT_SET;
    if (nextClick) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  Gesture hit test for pointer - next click set, send mouse events",
                   port.GetString());
    } else if (wantsMouse) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  Gesture hit test for pointer - window found (0x%x), wants mouse events",
                   port.GetString(), WindowId(under));
    } else if (found) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  Gesture hit test for pointer - window found (0x%x), wants SDK events",
                   port.GetString(), WindowId(under));
        m_TargetWnd = found->GetRegWindow();
        m_nRouting = kRouteSdk;
    } else {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  Gesture hit test for pointer - no window or process found", port.GetString());
    }
}

int CGestureHitTest::GestureMove(_GESTURE_EVENT& event)
{
    return MoveOrEnd(event, Phase::Move);
}

int CGestureHitTest::GestureEnd(_GESTURE_EVENT& event)
{
    if (m_pCallbacks)
        m_pCallbacks->SetGestureHasBegun(false);
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  End gesture %s (%d)", m_nBoard, TypeName(event.eType).GetString(),
               int(event.eType));
    return MoveOrEnd(event, Phase::End);
}

int CGestureHitTest::MoveOrEnd(_GESTURE_EVENT& event, Phase phase)
{
    ApplyEraserType(event);
    if (m_nRouting == kRouteDesktop || m_nRouting == kRouteDesktopToo)
        return PassOn(event, phase);
    if (RoutesToSdk())
        return SendToSdk(event, phase);
    return 1;
}

int CGestureHitTest::PassOn(_GESTURE_EVENT& event, Phase phase)
{
    if (!m_pNext)
        return 1;
    int id = 0;
    event.ptContact.GetId(id);
    if (id == 0)
        event.ptContact = ContactPointWithId(event.ptContact, PointerId());
    switch (phase) {
    case Phase::Begin: return m_pNext->GestureBegin(event);
    case Phase::Move: return m_pNext->GestureMove(event);
    default: return m_pNext->GestureEnd(event);
    }
}

// The state, SDK type, angle and scale an SDK gesture event carries: the angle of rotate types and
// the scale of scale types at a move, 0.0 otherwise.
struct CGestureHitTest::SdkGestureValues {
    SdkGestureValues(const _GESTURE_EVENT& event, Phase phase)
        : state(ZBSDK_GESTURE_CONTACT_STATE(phase == Phase::Begin  ? kSdkGestureBegin
                                            : phase == Phase::Move ? kSdkGestureMove
                                                                   : kSdkGestureEnd)),
          type(ZBSDK_GESTURE_TYPE(GestureTypeToZBSDKGestureType(event.eType))),
          angle(phase == Phase::Move && IsRotateGesture(event.eType) ? event.fAngle : 0.0f),
          scale(phase == Phase::Move && IsScaleGesture(event.eType) ? event.fScale : 0.0f)
    {
    }
    ZBSDK_GESTURE_CONTACT_STATE state;
    ZBSDK_GESTURE_TYPE type;
    float angle;
    float scale;
};

int CGestureHitTest::SendToSdk(_GESTURE_EVENT& event, Phase phase)
{
    const tagPOINT screen = ScreenPoint(event.ptContact);
    ZBrdSDKLockAppData lock;
    if (IsPointGesture(event.eType)) {
        const ZBSDK_CONTACT_STATE state = phase == Phase::Begin ? ZBSDK_CONTACT_DOWN
                                          : phase == Phase::Move ? ZBSDK_CONTACT_MOVE
                                                                 : ZBSDK_CONTACT_UP;
        SendContactThroughTheSdk(float(screen.x), float(screen.y), state);
        return 1;
    }
    NewTCPHeedraApp* app = TargetApp();
    if (!app)
        return 1;
    const SdkGestureValues values(event, phase);
    app->SendGestureEvent(values.state, m_nBoard, m_TargetWnd, values.type, screen.x, screen.y, values.angle,
                          values.scale);
    return 1;
}

int CGestureHitTest::GestureBeginEx(_GESTURE_EVENT_EX& event)
{
    return SendEx(event, Phase::Begin);
}

int CGestureHitTest::GestureMoveEx(_GESTURE_EVENT_EX& event)
{
    return SendEx(event, Phase::Move);
}

int CGestureHitTest::GestureEndEx(_GESTURE_EVENT_EX& event)
{
    return SendEx(event, Phase::End);
}

int CGestureHitTest::SendEx(_GESTURE_EVENT_EX& event, Phase phase)
{
    if (!RoutesToSdk() || IsPointGesture(event.eType))
        return 1;
    const tagPOINT screen = ScreenPoint(event.ptContact);
    const tagPOINT screenFirst = ScreenPoint(event.ptFirst);
    const tagPOINT screenSecond = ScreenPoint(event.ptSecond);
    ZBrdSDKLockAppData lock;
    NewTCPHeedraApp* app = TargetApp();
    if (!app)
        return 1;
    const SdkGestureValues values(event, phase);
    app->SendGestureEventEx(values.state, m_nBoard, m_TargetWnd, values.type, screen.x, screen.y, values.angle,
                            values.scale, screenFirst.x, screenFirst.y, screenSecond.x, screenSecond.y);
    return 1;
}

NewTCPHeedraApp* CGestureHitTest::TargetApp() const
{
    return dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromHWND(m_TargetWnd));
}

void CGestureHitTest::SetThresholds(float threshold)
{
    if (m_pNext)
        m_pNext->SetThresholds(threshold);
}

void CGestureHitTest::SendContactThroughTheSdk(float x, float y, ZBSDK_CONTACT_STATE state)
{
    NewTCPHeedraApp* app = TargetApp();
    if (!app)
        return;
    CZBSDKContactList list;
    list.Add(CZBSDKContact(m_TargetWnd, state, GetTickCount(), PointerId(), x, y, 0, 0, 0, 0, 0, 0, 0, 0));
    if (app->GetSendMultiPointContacts())
        SendContactsToMultiTouchSDKApps(list);
    else
        SendContactsToSDKApps(list);
}

void CGestureHitTest::SendContactsToMultiTouchSDKApps(CZBSDKContactList& list)
{
    CZBSDKContact first;
    if (!list.GetAt(0, first))
        return;
    ZBrdSDKLockAppData lock;
    ZBHeedraWindow* registered = theApp_G.m_oldWndSDK.HeedraAppList().HeedraWindowFromHWND(Unpack(first).window);
    auto* app = registered ? dynamic_cast<NewTCPHeedraApp*>(registered->GetZBHeedraApp()) : nullptr;
    if (app)
        app->SendMultiPointContact(list);
}

void CGestureHitTest::SendContactsToSDKApps(CZBSDKContactList& list)
{
    ZBrdSDKLockAppData lock;
    for (int i = 0; i < list.GetCount(); ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        const EssentialContact c = Unpack(contact);
        auto* registered =
            dynamic_cast<NewTCPHeedraWin*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraWindowFromHWND(c.window));
        if (registered)
            registered->SendProjXY(static_cast<unsigned short>(c.id % 65536), c.state, c.id,
                                   tagPOINT{static_cast<LONG>(c.x), static_cast<LONG>(c.y)}, 0);
    }
}
