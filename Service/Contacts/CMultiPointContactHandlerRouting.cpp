// Routing of the multi-point handler's frames: captured contacts, correction, the hit test of
// new contacts, the sorting into SDK, gesture and mouse lists, and switching a window's contacts.

#include <algorithm>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "NewTCPHeedraApp.h"
#include "NewTCPHeedraWin.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

// Last: Xlib defines macros that the headers above use as names.
#include "X11Lookups.h"

namespace {

// Gesture-event flags of a window that wants the touch as contacts, without gesture recognition.
constexpr int kPlainContacts = ZB_GEF_SEND_NONE;

tagPOINT SystemPoint(tagPOINT display)
{
    tagPOINT system = {0, 0};
    ConvertPointToSystemCoords(display, system);
    return system;
}

void EmptyObservations(CMultiPointContactHandler::CameraFrame* cameraFrame)
{
    if (cameraFrame)
        for (auto& camera : *cameraFrame)
            camera.clear();
}

}  // namespace

// --- captured contacts ---

void CMultiPointContactHandler::HandleContactCapture(Frame& frame, CameraFrame* cameraFrame)
{
    ZBrdSDK& registry = Registry();
    ZBrdSDKLockAppData lock(registry);
    Frame captured;
    for (auto p = frame.begin(); p != frame.end();) {
        const int id = p->Id();
        const ZBSDK_CONTACT_STATE state = GetContactState(id);
        ZBHeedraApp* app = nullptr;
        if (state == ZBSDK_CONTACT_DOWN) {
            unsigned int tool = 0;
            m_board.GetToolForContact(id, tool);
            app = registry.GetCaptureContacts(m_nBoardNumber, static_cast<int>(tool));
            if (app)
                SetContactCapture(id, app->GetID());
        } else {
            int appId = 0;
            GetContactCapture(id, appId);
            app = registry.HeedraAppList().HeedraAppFromID(appId);
            if (state == ZBSDK_CONTACT_UP)
                SetContactCapture(id, 0);
        }
        if (!app) {
            ++p;
            continue;
        }
        EmptyObservations(cameraFrame);
        Frame one(1, *p);
        CorrectPoints(one, false);
        captured.insert(captured.end(), one.begin(), one.end());
        float x = 0, y = 0;
        if (app == registry.OrientApp())
            GetRawContactPoint(id, x, y);
        else
            GetCorrectedRawContactPoint(id, x, y);
        app->SendNonProjXY(static_cast<unsigned short>(GetPointerId(id, m_nBoardNumber)), state, Truncated(x, y));
        p = frame.erase(p);
    }
    if (!captured.empty())
        HandleMonitorXY(captured, true);
}

// --- projected boards ---

void CMultiPointContactHandler::HandleProjContacts(Frame& frame, CameraFrame* cameraFrame)
{
    CorrectPoints(frame, true);
    HandleMonitorXY(frame, true);
    if (m_settings.killProjectedEvents)
        return;
    m_multiTouchList.Clear();
    m_sdkList.Clear();
    m_gestureList.Clear();
    m_mouseList.Clear();
    SortContactsByHitTest(frame, m_multiTouchList, m_sdkList, m_gestureList, m_mouseList, cameraFrame);
    if (m_multiTouchList.GetCount())
        SendContactsToMultiTouchSDKApps(m_multiTouchList);
    if (m_sdkList.GetCount())
        SendContactsToSDKApps(m_sdkList);
    if (m_gestureList.GetCount() && SendContactsToGestureRecognition(m_gestureList, cameraFrame))
        SendContactsToMouse(m_gestureList);
    if (m_mouseList.GetCount())
        SendContactsToMouse(m_mouseList);
}

void CMultiPointContactHandler::CorrectPoints(Frame& frame, bool dropFailedDowns)
{
    for (auto p = frame.begin(); p != frame.end();) {
        unsigned long time = 0;
        int id = 0;
        float m[CContactPoint::kMeasureCount];
        p->GetPointData(time, id, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
        CFPoint raw(m[0], m[1]), calibrated, display, second;
        const bool corrected = m_correction.CorrectRawPt(raw, calibrated, display, second);
        if (!corrected && !dropFailedDowns) {
            ++p;
            continue;
        }
        if (!corrected && GetContactState(id) == ZBSDK_CONTACT_DOWN) {
            m_contacts.erase(id);
            p = frame.erase(p);
            continue;
        }
        m_correction.ScalePointData(m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
        if (corrected) {
            SetContactPoint(id, display.x, display.y);
            SetCorrectedRawContactPoint(id, calibrated.x, calibrated.y);
        } else {
            GetContactPoint(id, display.x, display.y);
        }
        *p = CContactPoint(time, id, display.x, display.y, m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
        ++p;
    }
}

// --- sorting ---

bool CMultiPointContactHandler::AllToolsAreNoTool()
{
    if (m_board.GetTool() != 0)
        return false;
    for (const auto& contact : m_contacts) {
        if (!IsLive(contact.second.m_eState))
            continue;
        unsigned int tool = 0;
        if (m_board.GetToolForContact(contact.first, tool) && tool != 0)
            return false;
    }
    return true;
}

void CMultiPointContactHandler::ContactDownNotifications()
{
    m_nMoveFrameCount = 0;
    StampMouseActivity();
    m_board.OnPointerContactDown();
}

void CMultiPointContactHandler::SortContactsByHitTest(Frame& frame, CZBSDKContactList& multiTouch,
                                                      CZBSDKContactList& sdk, CZBSDKContactList& gesture,
                                                      CZBSDKContactList& mouse, CameraFrame* cameraFrame)
{
    const ZBSDK_CONTACT_STATE frameState = m_eFrameState;
    // A touch's first frame makes the board current, which takes the board-object lock: that lock
    // goes outside the registry lock, so the board hears of it first.
    const bool anyDown = frameState == ZBSDK_CONTACT_DOWN ? !frame.empty()
                                                           : !m_bGestureFrameMode &&
                                                                 std::any_of(frame.begin(), frame.end(),
                                                                             [this](const CContactPoint& p) {
                                                                                 return GetContactState(p.Id()) ==
                                                                                        ZBSDK_CONTACT_DOWN;
                                                                             });
    if (anyDown)
        ContactDownNotifications();
    // Before the registry lock: the gesture thread takes the detection layer's lock first and the
    // registry lock inside it (its hit tests), and the settings switch the layer's gestures.
    if (frameState == ZBSDK_CONTACT_DOWN)
        ReadGestureSettings();
    ZBrdSDK& registry = Registry();
    ZBrdSDKLockAppData lock(registry);
    const bool gesturesOn = m_settings.gesturesOn;
    // The tools matter at the first frame of a touch and to the camera observations only.
    const bool noTool = (frameState == ZBSDK_CONTACT_DOWN || cameraFrame) && AllToolsAreNoTool();
    if (cameraFrame && !m_bGestureHasBegun.load() && (!noTool || !gesturesOn || m_nGestureEventFlags == kPlainContacts))
        EmptyObservations(cameraFrame);
    if (frameState == ZBSDK_CONTACT_DOWN) {
        if (frame.empty())
            return;
        // The window under the touch (an X round trip) matters only to a touch gestures may take.
        m_nGestureEventFlags = gesturesOn && noTool ? GestureEventFlagsAt(frame.front()) : kPlainContacts;
        if (gesturesOn && m_nGestureEventFlags != kPlainContacts && noTool) {
            m_bGestureFrameMode = true;
            GetSDKContactList(frame, gesture, false, false);
            return;
        }
        if (gesturesOn && m_nGestureEventFlags == kPlainContacts)
            EmptyObservations(cameraFrame);
    } else if (m_bGestureFrameMode) {
        if (frameState == ZBSDK_CONTACT_UP)
            m_bGestureFrameMode = false;
        GetSDKContactList(frame, gesture, false, false);
        return;
    }
    for (const CContactPoint& p : frame)
        SortContact(p, GetContactState(p.Id()), multiTouch, sdk, mouse);
}

int CMultiPointContactHandler::GestureEventFlagsAt(const CContactPoint& first)
{
    const tagPOINT screen = SystemPoint(Truncated(first.X(), first.Y()));
    ZBHeedraWindow* found = Registry().HeedraAppList().HeedraWindowFromPoint(screen);
    if (auto* window = dynamic_cast<NewTCPHeedraWin*>(found))
        return window->GetSendGestures(m_nBoardNumber);
    if (!found && !LetZENTAHandleGestureRecognition())
        return kPlainContacts;
    return 0;
}

void CMultiPointContactHandler::SortContact(const CContactPoint& p, ZBSDK_CONTACT_STATE state,
                                            CZBSDKContactList& multiTouch, CZBSDKContactList& sdk,
                                            CZBSDKContactList& mouse)
{
    const int id = p.Id();
    ZBHeedraWindow* window = nullptr;
    NewTCPHeedraApp* app = nullptr;
    ZBHeedraAppList& apps = Registry().HeedraAppList();
    if (state == ZBSDK_CONTACT_DOWN) {
        DoHitTestForContact(id, id, CFPoint(p.X(), p.Y()), &window, &app);
    } else if (GetContactProcess(id) == 0) {
        window = apps.HeedraWindowFromHWND(GetContactWindow(id));
    } else {
        app = SocketApp(apps.HeedraAppFromProcID(GetContactProcess(id)));
    }
    if (!window && !app) {
        AddContactToList(p, mouse, false, false);
        return;
    }
    NewTCPHeedraApp* target = app ? app : SocketApp(window->GetZBHeedraApp());
    if (!target)
        return;  // an application of the older SDK kinds takes no multi-point contacts
    AddContactToList(p, target->GetSendMultiPointContacts() ? multiTouch : sdk, true, false);
}

bool CMultiPointContactHandler::DoHitTestForContact(int pointerContact, int contact, const CFPoint& pt,
                                                    ZBHeedraWindow** window, NewTCPHeedraApp** app)
{
    tagPOINT p = SystemPoint(Truncated(pt.x, pt.y));
    // The X lookup only while some window is registered: otherwise none can own the point.
    CZBSDKWnd top = Registry().GetWindowCountForAllApps() > 0 ? WindowFromPoint_ZBSDKWnd(p.x, p.y) : CZBSDKWnd();
    bool wantsMouse = false;
    *window = Registry().FindWindowFromPnt(top, p, m_board.GetTool(), GetPointerId(pointerContact, m_nBoardNumber),
                                           &wantsMouse);
    CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
    const bool nextClick = mouse && mouse->GetNextMouseClick() != ZENTABoardPrivate::NEXT_CLICK_NOT_SET;
    if (*window || wantsMouse || nextClick) {
        bool result = false;
        if (nextClick) {
            Log(ZBLOG_DEBUG, L"%s:  Multi-touch hit test for contact %d - next click set, send mouse events", contact);
            *window = nullptr;
            SetContactWindow(contact, CZBSDKWnd());
        } else if (wantsMouse) {
            Log(ZBLOG_DEBUG, L"%s:  Multi-touch hit test for contact %d - window found (0x%x), wants mouse events",
                contact, static_cast<unsigned int>(top.GetWindow()));
            SetContactWindow(contact, CZBSDKWnd());
        } else {
            Log(ZBLOG_DEBUG, L"%s:  Multi-touch hit test for contact %d - window found (0x%x), wants SDK events",
                contact, static_cast<unsigned int>((*window)->GetRegWindow().GetWindow()));
            SetContactWindow(contact, (*window)->GetRegWindow());
            result = true;
        }
        SetContactProcess(contact, 0);
        return result;
    }
    const unsigned long process = Registry().FindProcessFromPnt(top, p);
    *app = process ? SocketApp(Registry().HeedraAppList().HeedraAppFromProcID(process)) : nullptr;
    if (!*app) {
        Log(ZBLOG_DEBUG, L"%s:  Multi-touch hit test for contact %d - no window or process found", contact);
        SetContactWindow(contact, CZBSDKWnd());
        SetContactProcess(contact, 0);
        return false;
    }
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  Multi-touch hit test for contact %d - process (%d) found for window (0x%x)",
               m_strPortName.GetString(), contact, int(process), static_cast<unsigned int>(top.GetWindow()));
    SetContactWindow(contact, top);
    SetContactProcess(contact, static_cast<unsigned int>(process));
    return true;
}

// --- switching a window's contacts ---

bool CMultiPointContactHandler::AnyLiveContact(bool withWindow) const
{
    for (const auto& contact : m_contacts) {
        if (IsLive(contact.second.m_eState) && contact.second.m_wnd.IsEmpty() != withWindow)
            return true;
    }
    return false;
}

bool CMultiPointContactHandler::GestureRoutesToSdk() const
{
    const int routing = m_gestureHitTest.GetGestureEventFlag();
    return routing == CGestureHitTest::kRouteSdk || routing == CGestureHitTest::kRouteSdkAll;
}

bool CMultiPointContactHandler::SwitchContactsToSDK(const CZBSDKWnd& wnd)
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    if (m_bGestureFrameMode)
        return GestureRoutesToSdk() ? false : RestartContactsInWnd(wnd);
    return AnyLiveContact(false) ? RestartContactsInWnd(wnd) : false;
}

bool CMultiPointContactHandler::SwitchContactsToMouse(const CZBSDKWnd& wnd)
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    if (m_bGestureFrameMode)
        return GestureRoutesToSdk() ? RestartContactsInWnd(wnd) : false;
    return AnyLiveContact(true) ? RestartContactsInWnd(wnd) : false;
}

bool CMultiPointContactHandler::RestartContactsInWnd(const CZBSDKWnd& wnd)
{
    ZBrdSDK& registry = Registry();
    ZBrdSDKLockAppData lock(registry);
    for (const auto& contact : m_contacts) {
        const CContactStateData& record = contact.second;
        if (!IsLive(record.m_eState))
            continue;
        ZBHeedraWindow* window = registry.HeedraAppList().HeedraWindowFromPoint(Truncated(record.m_fX, record.m_fY));
        if (!window || window->GetRegWindow().IsEmpty() || window->GetRegWindow() != wnd)
            continue;
        RestartAllContacts();
        ZBDEBUGLOG(ZBLOG_SDK, L"%s:  Restarting contacts for wnd 0x%x.", m_strPortName.GetString(),
                   static_cast<unsigned int>(wnd.GetWindow()));
        return true;
    }
    return false;
}
