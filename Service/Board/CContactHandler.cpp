#include "CContactHandler.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "CAtanWithAvgFilter.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZBSDKContact.h"
#include "CZBSDKContactList.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "IDeviceClock.h"
#include "IZBConnection.h"
#include "MouseGesture.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

// Xlib after the rest.
#include "X11Lookups.h"

namespace {

// Moves between two stamps of mouse activity.
constexpr uint32_t kMovesPerActivity = 2000;

// Class-wide mouse state of the single-pointer handlers of all boards.
std::mutex s_mouseLock;
std::vector<CContactHandler*>& HoldersOfTheMouse()
{
    // Reserved once, so that taking the mouse never allocates.
    static std::vector<CContactHandler*> holders = [] {
        std::vector<CContactHandler*> v;
        v.reserve(64);
        return v;
    }();
    return holders;
}
uint32_t s_dwLastMouseClickTime = 0;
tagPOINT s_ptClickLocation = {0, 0};

CMouseHandler* SharedMouseHandler()
{
    return theApp_G.m_mouseHandler.get();
}

const wchar_t* NextClickLogName(int mode)
{
    switch (mode) {
    case 2:
        return L"RIGHT_MOUSE_CLICK";
    case 3:
        return L"MIDDLE_MOUSE_CLICK";
    case 4:
        return L"FLOAT_MOUSE_CLICK";
    case 5:
        return L"SHIFT_MOUSE_CLICK";
    case 6:
        return L"CTRL_MOUSE_CLICK";
    case 7:
        return L"ALT_MOUSE_CLICK";
    default:
        return L"UNKNOWN";
    }
}

}  // namespace

ContactSemaphore CContactHandler::m_NewContactSemaphore;

void DoDefaultCorrection(tagPOINT raw, tagPOINT* out)
{
    auto scale = [](LONG v) {
        const LONG shifted = v < 101 ? 0 : v - 100;
        return static_cast<LONG>(static_cast<uint16_t>((shifted << 12) / 3896));
    };
    out->x = scale(raw.x);
    out->y = scale(raw.y);
}

CContactHandler::CContactHandler(CZENTABoard* board, unsigned short contactId)
    : m_pBoard(board), m_nContactId(contactId), m_pointFilter(board ? board->GetBoardNumber() : -1)
{
    m_getTarget.SetContactParent(board ? board->GetBoardNumber() : 0);
}

CContactHandler::~CContactHandler()
{
    std::lock_guard<std::mutex> guard(s_mouseLock);
    std::vector<CContactHandler*>& holders = HoldersOfTheMouse();
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

uint32_t CContactHandler::GetLastMouseClickTime()
{
    std::lock_guard<std::mutex> guard(s_mouseLock);
    return s_dwLastMouseClickTime;
}

tagPOINT CContactHandler::GetClickLocation()
{
    std::lock_guard<std::mutex> guard(s_mouseLock);
    return s_ptClickLocation;
}

void CContactHandler::SetLastClick(uint32_t time, tagPOINT where)
{
    std::lock_guard<std::mutex> guard(s_mouseLock);
    s_dwLastMouseClickTime = time;
    s_ptClickLocation = where;
}

int CContactHandler::GetMouseDownCount()
{
    std::lock_guard<std::mutex> guard(s_mouseLock);
    return static_cast<int>(HoldersOfTheMouse().size());
}

int CContactHandler::GetPointerID() const
{
    return m_nContactId * 256 + (m_pBoard ? m_pBoard->GetBoardNumber() : 0);
}

tagPOINT CContactHandler::GetLastDisplayPoint() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_ptLastDisplay;
}

tagPOINT CContactHandler::GetDisplayPoint() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_ptDisplay;
}

tagPOINT CContactHandler::GetRawPoint() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_ptRaw;
}

void CContactHandler::SetDisplayPt(const tagPOINT* point)
{
    if (!point)
        return;
    CCriticalSectionProtectScope guard(&m_lock);
    m_ptDisplay = *point;
}

void CContactHandler::ConvertDisplayPtToSystemCoordinates(tagPOINT* p) const
{
    CCriticalSectionProtectScope guard(&m_lock);
    *p = m_ptDisplay;
}

void CContactHandler::EnableHeadFilter(bool enable)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_bHeadFilterEnabled = enable;
}

void CContactHandler::EnableSpikeFilter(bool enable)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_spikeFilter.EnableFilter(enable);
}

void CContactHandler::EnableTouchHold(bool enable)
{
    MouseGesture::EnableTouchHold(enable);
}

void CContactHandler::LoadFilterSettings()
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_pointFilter.GetSettingsFromRegistry();
    m_pointFilter.LoadHeadFilterSettings();
}

void CContactHandler::SetEdgeCorrectionFilter(CAtanWithAvgFilter* filter)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_pEdgeCorrectionFilter = filter;
}

void CContactHandler::HandleXY(long x, long y, long width)
{
    CCriticalSectionProtectScope guard(&m_lock);
    tagPOINT point = {static_cast<LONG>(x), static_cast<LONG>(y)};
    tagPOINT edged;
    if (m_pEdgeCorrectionFilter && m_pEdgeCorrectionFilter->FilterPoint(point, edged)) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Edge filter: %d,%d -> %d,%d", point.x, point.y, edged.x, edged.y);
        point = edged;
    }
    tagPOINT second = {0, 0};
    bool hasSecond = false;
    if (!m_spikeFilter.FilterPoints(&point, &second, &hasSecond))
        return;
    if (m_eState.load() == kNone)
        m_eState.store(kDown);
    if (HandleContactChange(point, width))
        m_eState.store(kMove);
    if (hasSecond && (second.x != m_ptRaw.x || second.y != m_ptRaw.y))
        HandleContactChange(second, width);
}

void CContactHandler::CheckSpikeFilter()
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (m_eState.load() != kNone)
        return;
    tagPOINT point;
    if (!m_spikeFilter.HoldsFirstPoint(&point))
        return;
    m_eState.store(kDown);
    if (HandleContactChange(point, m_nWidth))
        m_eState.store(kMove);
}

void CContactHandler::PrimeFilter(tagPOINT* p)
{
    m_pointFilter.FilterPoint(p, true);
    m_pointFilter.SetPnt2Deadzone(12);
    if (!m_pBoard->PointerSettings()->projected) {
        m_pointFilter.SetDeadzone(12);
        m_pointFilter.SetColinearThreshold(200);
    } else if (m_LastHeedraWindow.IsEmpty()) {
        // The window is still the last contact's: a contact after one that went to the mouse.
        m_pointFilter.SetPnt2Deadzone(5);
        m_pointFilter.SetPnt2Timeout(500);
    }
}

bool CContactHandler::HandleContactChange(tagPOINT point, long width)
{
    m_ptRaw = point;
    m_ptSDK = point;
    m_nWidth = width;
    switch (m_eState.load()) {
    case kMove: {
        if (++m_nMoveCount >= kMovesPerActivity) {
            m_nMoveCount = 0;
            StampMouseActivity();
        }
        tagPOINT filtered = point;
        if (m_pointFilter.FilterPoint(&filtered, false)) {
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Filter out point (%d, %d).", m_pBoard->PortNameForLog(), point.x,
                       point.y);
            return false;
        }
        break;
    }
    case kDown: {
        tagPOINT primed = point;
        PrimeFilter(&primed);
        tagPOINT head = point;
        if (m_bHeadFilterEnabled && m_pointFilter.HeadFilter(&head)) {
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Stay in contact down (%d, %d).", m_pBoard->PortNameForLog(), point.x,
                       point.y);
            return false;
        }
        m_nMoveCount = 0;
        StampMouseActivity();
        m_pBoard->OnPointerContactDown();
        break;
    }
    case kUp:
        m_pointFilter.CloseFilter();
        break;
    default:
        break;
    }
    if (HandleContactCapture())
        return true;
    if (m_pBoard->PointerSettings()->projected)
        return HandleProjContact();
    HandleNonprojContact();
    return true;
}

bool CContactHandler::ScaleByFullScale(tagPOINT* sdk)
{
    // The snapshot is held: another thread may replace the board's one meanwhile.
    const auto settings = m_pBoard->PointerSettings();
    const tagFULLSCALECALDATA& full = settings->fullScale;
    if (full.XSize == 0 || full.YSize == 0) {
        if (!m_bFullScaleMissingLogged) {
            m_bFullScaleMissingLogged = true;
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  Full scale size is 0: non-projected contacts are skipped.",
                       m_pBoard->PortNameForLog());
        }
        return false;
    }
    // Widened so that points below the offset and wide ranges cannot overflow.
    auto scale = [](LONG raw, LONG offset, LONG size) {
        const std::int64_t v = (static_cast<std::int64_t>(raw) - offset) * 4096 / size;
        return static_cast<LONG>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<LONG>::max()));
    };
    *sdk = {scale(m_ptRaw.x, full.XOffset, full.XSize), scale(m_ptRaw.y, full.YOffset, full.YSize)};
    return true;
}

void CContactHandler::HandleNonprojContact()
{
    if (!ScaleByFullScale(&m_ptSDK))
        return;
    theApp_G.m_oldWndSDK.SendNonprojXY(GetPointerID(), static_cast<ZBSDK_CONTACT_STATE>(m_eState.load()), m_ptSDK,
                                       m_pBoard ? m_pBoard->GetBoardNumber() : 0, m_ptRaw);
}

bool CContactHandler::HandleContactCapture()
{
    const int state = m_eState.load();
    // Only a contact captured at its down takes the registry's lock while it moves.
    if (state != kDown && m_nCaptureAppId == 0)
        return false;
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    ZBrdSDKLockAppData lock(registry);
    ZBHeedraApp* app = nullptr;
    if (state == kDown) {
        unsigned int tool = 0;
        m_pBoard->GetToolForContact(m_nContactId, tool);
        app = registry.GetCaptureContacts(m_pBoard->GetBoardNumber(), static_cast<int>(tool));
        m_nCaptureAppId = app ? app->GetID() : 0;
    } else {
        app = registry.HeedraAppList().HeedraAppFromID(m_nCaptureAppId);
        if (state == kUp)
            m_nCaptureAppId = 0;
    }
    if (!app)
        return false;
    if (m_pBoard->PointerSettings()->projected) {
        tagPOINT calibrated;
        tagPOINT display;
        tagPOINT unclipped;
        if (m_pBoard->Raw2CalibAndDisplay(m_ptRaw, &calibrated, &display, &unclipped)) {
            m_ptCalibrated = calibrated;
            m_ptDisplay = display;
            m_ptUnclippedDisplay = unclipped;
        }
        m_ptSDK = m_ptCalibrated;
    } else if (!ScaleByFullScale(&m_ptSDK)) {
        return true;
    }
    const auto contactState = static_cast<ZBSDK_CONTACT_STATE>(state);
    registry.HeedraAppList().MonitorXY(GetPointerID(), contactState, m_ptSDK, m_ptRaw, false);
    // The orientation program measures raw positions.
    if (app == registry.OrientApp())
        m_ptSDK = m_ptRaw;
    app->SendNonProjXY(static_cast<unsigned short>(GetPointerID()), contactState, m_ptSDK);
    return true;
}

bool CContactHandler::HandleProjContact()
{
    const int state = m_eState.load();
    tagPOINT calibrated;
    tagPOINT display;
    tagPOINT unclipped;
    bool corrected = m_pBoard->Raw2CalibAndDisplay(m_ptRaw, &calibrated, &display, &unclipped);
    if (!corrected && state == kUp)
        corrected = m_pBoard->Raw2CalibAndDisplay(m_ptLastGoodRaw, &calibrated, &display, &unclipped);
    if (!corrected)
        return false;
    m_ptLastGoodRaw = m_ptRaw;
    m_ptCalibrated = calibrated;
    m_ptDisplay = display;
    m_ptUnclippedDisplay = unclipped;

    if (PointerTracker* tracker = m_pBoard->GetPointerTracker()) {
        if (state == kDown && NeighborTakesDown(*tracker)) {
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Found a neighbor in HandleProjContact with no contact and pt is in neighbor",
                       m_pBoard->PortNameForLog());
            return false;
        }
        PointerTracker::Contact contact{state, m_ptDisplay, m_ptUnclippedDisplay};
        unsigned short pointerId = 0;
        tracker->InitMapPointerID(&pointerId, &contact);
        m_ptDisplay = contact.display;
    }
    MonitorContact(true);
    if (m_pBoard->PointerSettings()->killProjectedEvents)
        return true;
    if (m_bIgnoreContact.load()) {
        if (state == kUp)
            m_bIgnoreContact.store(false);
        return true;
    }
    if (state == kDown) {
        MouseGesture::CheckForGesturesOnContactDown(this);
        if (m_bIgnoreContact.load())
            return true;
        if (m_pBoard->GetSystemTypeID() == 2 && m_nContactId != 0) {
            m_bIgnoreContact.store(true);
            return true;
        }
        m_NewContactSemaphore.Lock();
        m_LastHeedraWindow.Empty();
        unsigned short toolFromContact = 0;
        const bool handled = HandleContactDown(&toolFromContact);
        m_NewContactSemaphore.Unlock();
        // The router's tool change and its fan-out after the semaphore, which holds every board's downs.
        if (toolFromContact != 0)
            SetToolFromContact(toolFromContact);
        return handled;
    }
    if (!m_LastHeedraWindow.IsEmpty()) {
        if (state == kUp)
            ZBDEBUGLOG(ZBLOG_DEBUG, L"CRouter::Contact UP to Registered window 0x%04x:(%d, %d)",
                       static_cast<unsigned int>(m_LastHeedraWindow.GetWindow()), m_ptDisplay.x, m_ptDisplay.y);
        ZBrdSDK& registry = theApp_G.m_oldWndSDK;
        ZBrdSDKLockAppData lock(registry);
        if (ZBHeedraWindow* window = registry.HeedraAppList().HeedraWindowFromHWND(m_LastHeedraWindow)) {
            SendSDKContactForWin(window);
            return true;
        }
        // Its application unregistered the window: the rest of the contact drives the pointer.
        m_LastHeedraWindow.Empty();
    }
    if (!MouseGesture::HandleGestureEvents(this)) {
        // A gesture that took the up ends this contact's hold of the mouse all the same.
        if (state == kUp)
            ReleaseMouse();
        return true;
    }
    int result;
    do {
        result = m_getTarget.Move(m_ptDisplay, m_ptRaw, m_ptUnclippedDisplay);
        if (result != CGetTarget::kHold || state == kUp)
            PostMouseEvent();
    } while (result == CGetTarget::kPostAndAskAgain);
    return true;
}

bool CContactHandler::HandleContactDown(unsigned short* toolFromContact)
{
    CMouseHandler* mouse = SharedMouseHandler();
    const int next = mouse ? mouse->GetNextMouseClick() : 0;
    if (mouse && next != 0) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"HCC Mouse Event(%d, %d) because %s", m_ptDisplay.x, m_ptDisplay.y,
                   NextClickLogName(next));
        const auto s = m_pBoard->PointerSettings();
        mouse->MouseButtonDown(GetPointerID(), m_ptDisplay, s->doubleClickZone, s->doubleClickAssist, Pressure());
        return true;
    }
    PointerTracker* tracker = m_pBoard->GetPointerTracker();
    const unsigned short boardTool = m_pBoard->GetTool();
    // A wall of boards: a contact without a tool of its own takes the newest tool of the wall.
    const unsigned short tool =
        tracker && boardTool == 0 ? theApp_G.m_boardRouter.GetNewestTool(0, true) : boardTool;
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    // The X lookup only while some window is registered: otherwise none can own the point.
    const CZBSDKWnd under =
        registry.GetWindowCountForAllApps() > 0 ? WindowFromPoint_ZBSDKWnd(m_ptDisplay.x, m_ptDisplay.y) : CZBSDKWnd();
    {
        ZBrdSDKLockAppData lock(registry);
        bool wantsMouse = false;
        ZBHeedraWindow* window = nullptr;
        CZBSDKWnd neighborWindow;
        const PointerTracker::NeighborAtDown neighbor =
            tracker ? tracker->NeighborForDown(m_ptUnclippedDisplay, &neighborWindow, &wantsMouse)
                    : PointerTracker::kNoNeighbor;
        if (neighbor == PointerTracker::kNeighborMatches) {
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Found a matching contact in neighbor, wnd 0x%x", m_pBoard->PortNameForLog(),
                       static_cast<unsigned int>(neighborWindow.GetWindow()));
            if (!neighborWindow.IsEmpty() && !wantsMouse)
                window = registry.HeedraAppList().HeedraWindowFromHWND(neighborWindow);
        } else if (!under.IsEmpty()) {
            // A down a free neighbour takes never gets here: HandleProjContact left it already.
            window = registry.FindWindowFromPnt(under, m_ptDisplay, tool, GetPointerID(), &wantsMouse);
        }
        if (tracker) {
            const CZBSDKWnd stored = window ? window->GetRegWindow() : CZBSDKWnd();
            tracker->SetLastHeedraWindow(stored);
            tracker->SetLastWantsMouseEvents(wantsMouse);
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Storing wnd for neighbors, wnd 0x%x", m_pBoard->PortNameForLog(),
                       static_cast<unsigned int>(stored.GetWindow()));
        }
        if (window) {
            ZBDEBUGLOG(ZBLOG_SDK, L"Contact down to Registered window 0x%04x:(%d, %d)",
                       static_cast<unsigned int>(window->GetRegWindow().GetWindow()), m_ptCalibrated.x,
                       m_ptCalibrated.y);
            if (boardTool == 0)
                *toolFromContact = tool;
            SendSDKContactForWin(window);
            m_LastHeedraWindow = window->GetRegWindow();
        } else if (tool != 0) {
            registry.CheckCaptureWindow();
        }
    }
    if (!m_LastHeedraWindow.IsEmpty())
        return true;
    m_getTarget.FindTarget(m_ptDisplay);
    ZBDEBUGLOG(ZBLOG_SDK, L"Mouse Down(%d, %d) - No Registered Wnd", m_ptDisplay.x, m_ptDisplay.y);
    PostMouseEvent();
    return true;
}

unsigned short CContactHandler::Pressure() const
{
    return m_pBoard->DoesBoardHavePressureInfo() ? static_cast<unsigned short>(m_nWidth & 0xFFFF) : 0xFFFF;
}

bool CContactHandler::NeedToBlockMouseInput() const
{
    // Called under s_mouseLock.
    if (HoldersOfTheMouse().empty())
        return false;
    const auto s = m_pBoard->PointerSettings();
    if (s->modelNumber == 135 || s->draviumRK640)
        return true;
    // The other contact's pointer lies over this board's display.
    const tagPOINT last = HoldersOfTheMouse().front()->m_ptLastDisplay;
    return PtInRect(&s->displayRect, {last.x + 1, last.y + 1}) != 0;
}

void CContactHandler::PostMouseEvent()
{
    if (PointerTracker* tracker = m_pBoard->GetPointerTracker()) {
        PointerTracker::Contact contact{m_eState.load(), m_ptDisplay, m_ptUnclippedDisplay};
        tracker->LogMouseEvent(&contact);
        m_ptDisplay = contact.display;
    }
    CMouseHandler* mouse = SharedMouseHandler();
    if (!mouse)
        return;
    const int state = m_eState.load();
    const auto s = m_pBoard->PointerSettings();
    const int pointerId = GetPointerID();
    tagPOINT point = m_ptDisplay;
    bool averaged = false;
    {
        std::lock_guard<std::mutex> guard(s_mouseLock);
        std::vector<CContactHandler*>& holders = HoldersOfTheMouse();
        if ((state == kDown || state == kMove || state == kUp) && !m_bMouseDown.load()) {
            if (NeedToBlockMouseInput()) {
                m_bSecondaryBlocked = true;
                return;
            }
            m_bSecondaryBlocked = false;
            holders.push_back(this);
            m_bMouseDown.store(true);
        }
        m_ptLastDisplay = m_ptDisplay;
        if (holders.size() > 1) {
            long long sx = 0;
            long long sy = 0;
            for (CContactHandler* h : holders) {
                sx += h->m_ptLastDisplay.x;
                sy += h->m_ptLastDisplay.y;
            }
            const long long n = static_cast<long long>(holders.size());
            point = {static_cast<LONG>(sx / n), static_cast<LONG>(sy / n)};
            averaged = true;
        }
    }
    if (averaged) {
        mouse->SetPointerID(pointerId);
        mouse->MouseMoveTo(pointerId, point, s->doubleClickZone, s->doubleClickAssist, false, Pressure());
    } else {
        mouse->SetPointerID(pointerId);
        if (state == kMove) {
            mouse->MouseMoveTo(pointerId, point, s->doubleClickZone, s->doubleClickAssist, true, Pressure());
        } else if (state == kUp) {
            mouse->MouseButtonUp(pointerId, point);
        } else if (state == kDown) {
            mouse->SetToolMode(m_pBoard->GetToolMode(m_nContactId));
            mouse->MouseButtonDown(pointerId, point, s->doubleClickZone, s->doubleClickAssist, Pressure());
            SetLastClick(TickCountMS(), point);
            MouseGesture::ClearGestureFlags();
        }
    }
    if (state == kUp)
        ReleaseMouse();
}

void CContactHandler::ReleaseMouse()
{
    if (!m_bMouseDown.load())
        return;
    std::lock_guard<std::mutex> guard(s_mouseLock);
    std::vector<CContactHandler*>& holders = HoldersOfTheMouse();
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
    m_bMouseDown.store(false);
}

bool CContactHandler::OnCameraPort() const
{
    IZBConnection* port = m_pBoard->GetPort();
    return port && port->GetProductFamily() == ZB_FAMILY_CAMERA;
}

void CContactHandler::HandleHoverXY(long x, long y, bool flag)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_ptRaw = {static_cast<LONG>(x), static_cast<LONG>(y)};
    tagPOINT calibrated;
    tagPOINT display;
    tagPOINT unclipped;
    if (!m_pBoard->Raw2CalibAndDisplay(m_ptRaw, &calibrated, &display, &unclipped))
        return;
    m_ptCalibrated = calibrated;
    m_ptDisplay = display;
    m_ptUnclippedDisplay = unclipped;
    const int previous = m_eState.exchange(kHover);
    const auto s = m_pBoard->PointerSettings();
    const unsigned int tool = m_pBoard->GetTool();
    const int pointerId = GetPointerID();
    bool follows = true;
    MonitorContact(true);
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    // A hover names no window of its own, so the registry finds none for it: its lock is taken
    // only for an orientation program, or a capture window to check while the board has a tool.
    if (registry.HasOrientApp() || (tool != 0 && registry.HasCaptureWindow())) {
        ZBrdSDKLockAppData lock(registry);
        ZBHeedraWindow* window = FindHeedraWindowFromPoint(m_ptDisplay, tool, pointerId);
        if (!window && tool != 0)
            registry.CheckCaptureWindow();
        ZBHeedraApp* orient = registry.OrientApp();
        // Without a registered window or an orientation application the pointer always follows.
        if (window || orient)
            follows = flag;
        if (!follows) {
            const auto pointer = static_cast<unsigned short>(pointerId);
            if (window && s->projected) {
                window->SendProjXY(pointer, ZBSDK_CONTACT_STATE(kHover), pointerId, m_ptDisplay, m_nWidth);
            } else if (window) {
                if (ZBHeedraApp* app = window->GetZBHeedraApp(); app && ScaleByFullScale(&m_ptSDK))
                    app->SendNonProjXY(pointer, ZBSDK_CONTACT_STATE(kHover), m_ptSDK);
            } else {
                // The orientation program measures raw positions.
                orient->SendNonProjXY(pointer, ZBSDK_CONTACT_STATE(kHover), m_ptRaw);
            }
        }
    }
    CMouseHandler* mouse = SharedMouseHandler();
    if (follows && mouse && s->projected && m_nContactId == 0) {
        // A camera board's finger hovers as its pen or eraser.
        if (mouse->GetMouseButtonBehaviour() == ZENTABoardPrivate::FINGER_MOUSE_CLICK && OnCameraPort())
            mouse->SetContactBehaviour(tool == 1 ? ZENTABoardPrivate::ERASER_MOUSE_CLICK
                                                 : ZENTABoardPrivate::PEN_MOUSE_CLICK);
        mouse->SetPointerID(pointerId);
        mouse->SetToolMode(m_pBoard->GetToolMode(m_nContactId));
        mouse->MouseMoveTo(pointerId, m_ptDisplay, s->doubleClickZone, s->doubleClickAssist, false, 0);
    }
    m_eState.store(previous);
}

void CContactHandler::HandleLostContact()
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_getTarget.ContactUp();
    tagPOINT point;
    while (m_spikeFilter.ProcessLastPoints(&point)) {
        if (m_eState.load() == kNone)
            m_eState.store(kDown);
        if (HandleContactChange(point, m_nWidth))
            m_eState.store(kMove);
    }
    if (m_eState.load() == kMove) {
        m_eState.store(kUp);
        HandleContactChange(m_ptRaw, m_nWidth);
        m_eState.store(kNone);
    }
    m_bSecondaryBlocked = false;
    if (m_bToolSetByContact) {
        m_bToolSetByContact = false;
        theApp_G.m_boardRouter.HandleToolChange(m_pBoard, 0, 0, 0, false, 0, true, _TOOL_MODE(0), false);
        m_pBoard->SetCurrentTool(0);
    }
}

void CContactHandler::SetToolFromContact(unsigned short tool)
{
    m_bToolSetByContact = true;
    theApp_G.m_boardRouter.HandleToolChange(m_pBoard, tool, tool, 0, false, 0, true, _TOOL_MODE(0), false);
    m_pBoard->SetCurrentTool(tool);
}

bool CContactHandler::NeighborTakesDown(const PointerTracker& tracker) const
{
    if (m_ptUnclippedDisplay.x == m_ptDisplay.x)
        return false;
    CZBSDKWnd window;
    bool wantsMouse = false;
    return tracker.NeighborForDown(m_ptUnclippedDisplay, &window, &wantsMouse) == PointerTracker::kNeighborFree;
}

// --- delivery to registered windows -------------------------------------------------------------

void CContactHandler::SendSDKContactForWin(ZBHeedraWindow* window)
{
    const auto state = static_cast<ZBSDK_CONTACT_STATE>(m_eState.load());
    ZBHeedraApp* app = window->GetZBHeedraApp();
    if (app && app->GetSendMultiPointContacts()) {
        CZBSDKContactList contacts;
        contacts.Add(CZBSDKContact(window->GetRegWindow(), state, TickCountMS(), GetPointerID(),
                                   static_cast<float>(m_ptDisplay.x), static_cast<float>(m_ptDisplay.y), 0, 0, 0, 0, 0,
                                   static_cast<float>(m_nWidth), 0, 0));
        app->SendMultiPointContact(contacts);
        return;
    }
    window->SendProjXY(static_cast<unsigned short>(GetPointerID()), state, GetPointerID(), m_ptDisplay, m_nWidth);
}

void CContactHandler::MonitorContact(bool projected)
{
    if (!ZBHeedraApp::AnyMonitorApps())
        return;
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    ZBrdSDKLockAppData lock(registry);
    registry.HeedraAppList().MonitorXY(GetPointerID(), static_cast<ZBSDK_CONTACT_STATE>(m_eState.load()), m_ptDisplay,
                                       m_ptRaw, projected);
}

CZBSDKWnd CContactHandler::GetLastHeedraWindow() const
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_LastHeedraWindow;
}

void CContactHandler::SetLastHeedraWindow(CZBSDKWnd window)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_LastHeedraWindow = window;
}

int CContactHandler::SwitchContactToSDK(const CZBSDKWnd& window)
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_LastHeedraWindow.IsEmpty() ? SwitchContact(window) : 0;
}

int CContactHandler::SwitchContactToMouse(const CZBSDKWnd& window)
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_LastHeedraWindow.IsEmpty() ? 0 : SwitchContact(window);
}

int CContactHandler::SwitchContact(const CZBSDKWnd& window)
{
    const int state = m_eState.load();
    if (state != kDown && state != kMove)
        return 0;
    CZBSDKWnd target = window;
    {
        ZBrdSDK& registry = theApp_G.m_oldWndSDK;
        ZBrdSDKLockAppData lock(registry);
        if (ZBHeedraWindow* focus = registry.GetMacWindowWithFocus())
            if (focus->GetRegWindow() == window)
                target = focus->GetRegWindow();
    }
    tagPOINT point = m_ptDisplay;
    ConvertDisplayPtToSystemCoordinates(&point);
    SetDisplayPt(&point);
    if (!PointInWindow_ZBSDKWnd(target, point))
        return 0;
    const tagPOINT raw = m_ptRaw;
    HandleLostContact();
    HandleXY(raw.x, raw.y, 0);
    return 1;
}
