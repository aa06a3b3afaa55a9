#include "ZBrdSDK.h"

#include <algorithm>

#include "CGlobals.h"
#include "IDeviceClock.h"
#include "RegisteredWindowTest.h"
#include "ServiceLog.h"
#include "WindowMessages.h"
#include "X11Lookups.h"

namespace {

// Whether flags on a board take a contact of the tool (0: a finger).
bool FlagsTake(ZBSDK_CAPTURE_FLAG flags, int tool)
{
    if (tool == 0)
        return flags == ZB_CF_CAPTURE_ALL || flags == ZB_CF_CAPTURE_FINGER;
    return flags == ZB_CF_CAPTURE_ALL || flags == ZB_CF_CAPTURE_PEN;
}

bool OwnedBy(const ZBHeedraWindow* window, int id)
{
    return window && window->GetZBHeedraApp() && window->GetZBHeedraApp()->GetID() == id;
}

}  // namespace

void ZBrdSDK::AppDataLock::Lock()
{
    CSCriticalSection::Lock();
    ++m_depth;
}

void ZBrdSDK::AppDataLock::Unlock()
{
    if (--m_depth > 0 || m_goneWindows.empty()) {
        CSCriticalSection::Unlock();
        return;
    }
    std::vector<CZBSDKWnd> gone;
    gone.swap(m_goneWindows);
    CSCriticalSection::Unlock();
    for (const CZBSDKWnd& window : gone)
        theApp_G.m_boardRouter.ClearHeedraWindow(window);
}

ZBrdSDK::ZBrdSDK() = default;

ZBrdSDK::~ZBrdSDK()
{
    m_pOrientApp = nullptr;
}

void ZBrdSDK::SetOrientApp(ZBHeedraApp* app)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    m_pOrientApp = app;
}

void ZBrdSDK::UnregisterHeedraWindow(ZBHeedraWindow* window)
{
    if (!window)
        return;
    CCriticalSectionProtectScope lock(&m_csAppData);
    if (window->GetRegWindow() == m_CaptureWnd)
        EmptyCaptureWindow();
    if (m_pFocusWindow == window)
        m_pFocusWindow = nullptr;
    if (m_pPrevFocusWindow == window)
        m_pPrevFocusWindow = nullptr;
    m_csAppData.ForgetWindowAfterUnlock(window->GetRegWindow());
    if (ZBHeedraApp* app = window->GetZBHeedraApp())
        app->GetHeedraWindowList().DeleteItem(window);
}

void ZBrdSDK::UnregisterHeedraWindow(int id, CZBSDKWnd window)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    if (OwnedBy(m_pFocusWindow, id) && m_pFocusWindow->GetRegWindow() == window)
        m_pFocusWindow = nullptr;
    if (OwnedBy(m_pPrevFocusWindow, id) && m_pPrevFocusWindow->GetRegWindow() == window)
        m_pPrevFocusWindow = nullptr;
    if (ZBHeedraApp* app = m_AppList.HeedraAppFromID(id))
        app->RemoveHeedraWindow(window);
}

void ZBrdSDK::UnregisterHeedraApp(ZBHeedraApp* app)
{
    if (!app)
        return;
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForgetFocusAndOrientation(app);
    AppUnrequestRawData(app->GetID(), -1, -1);
    ClearCaptureContactsForApp(app->GetID());
    app->RemoveAllHeedraWindows();
    m_AppList.DeleteItem(app);
}

void ZBrdSDK::UnregisterHeedraApp(int id)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    if (OwnedBy(m_pFocusWindow, id))
        m_pFocusWindow = nullptr;
    if (OwnedBy(m_pPrevFocusWindow, id))
        m_pPrevFocusWindow = nullptr;
    if (ZBHeedraApp* orient = m_pOrientApp.load(); orient && orient->GetID() == id)
        m_pOrientApp = nullptr;
    AppUnrequestRawData(id, -1, -1);
    ClearCaptureContactsForApp(id);
    while (ZBHeedraApp* app = m_AppList.HeedraAppFromID(id)) {
        app->RemoveAllHeedraWindows();
        m_AppList.RemoveHeedraApp(id);
    }
}

void ZBrdSDK::ForgetFocusAndOrientation(ZBHeedraApp* app)
{
    if (m_pFocusWindow && m_pFocusWindow->GetZBHeedraApp() == app)
        m_pFocusWindow = nullptr;
    if (m_pPrevFocusWindow && m_pPrevFocusWindow->GetZBHeedraApp() == app)
        m_pPrevFocusWindow = nullptr;
    if (m_pOrientApp == app)
        m_pOrientApp = nullptr;
}

void ZBrdSDK::ForgetApp(ZBHeedraApp* app)
{
    ForgetFocusAndOrientation(app);
    m_RawDataApps.erase(std::remove(m_RawDataApps.begin(), m_RawDataApps.end(), app), m_RawDataApps.end());
    RemoveCaptures(app);
}

void ZBrdSDK::CheckRegisteredWindows()
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    if (m_pOrientApp && ZBHeedraApp::CheckRegisteredWindows())
        UnregisterHeedraApp(m_pOrientApp.load());
    ZBHeedraApp* app = m_AppList.First();
    while (app) {
        ZBHeedraApp* next = app->Next();
        if (ZBHeedraApp::CheckRegisteredWindows())
            UnregisterHeedraApp(app);
        app = next;
    }
}

int ZBrdSDK::GetWindowCountForAllApps()
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    return m_AppList.WindowCount();
}

void ZBrdSDK::SetMarkerApp(int id, bool on)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    m_AppList.SetMarkerApp(id, on);
}

bool ZBrdSDK::SetMacWindowWithFocus(CZBSDKWnd window, int id, bool focused)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ZBHeedraApp* app = m_AppList.HeedraAppFromID(id);
    if (!app)
        return false;
    const bool marker = app->GetIsMarker();
    ZBHeedraWindow* found = app->GetHeedraWindowList().HeedraWindowFromHWND(window);
    if (focused) {
        if (!found)
            return false;
        if (marker)
            m_pPrevFocusWindow = m_pFocusWindow;
        m_pFocusWindow = found;
        return true;
    }
    if (m_pPrevFocusWindow == found)
        m_pPrevFocusWindow = nullptr;
    if (m_pFocusWindow != found)
        return false;
    m_pFocusWindow = nullptr;
    if (marker)
        m_pFocusWindow = m_pPrevFocusWindow;
    return true;
}

void ZBrdSDK::SetMacWindowLevel(CZBSDKWnd window, int id, int level)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ZBHeedraApp* app = m_AppList.HeedraAppFromID(id);
    ZBHeedraWindow* found = app ? app->GetHeedraWindowList().HeedraWindowFromHWND(window) : nullptr;
    if (found)
        found->SetWindowLevel(level);
}

void ZBrdSDK::BroadcastToAllWindows(unsigned int message, unsigned int wParam, long lParam)
{
    for (uintptr_t id = 1; id <= kWindowClassCount; ++id)
        PostMessage(reinterpret_cast<HWND>(id), message, wParam, static_cast<LONG>(lParam));
}

void ZBrdSDK::SendErrorLogChange()
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    m_AppList.SendErrorLogChange();
}

ZBHeedraWindow* ZBrdSDK::FindWindowFromPnt(CZBSDKWnd window, tagPOINT point, int tool, int pointer, bool* wantsMouse)
{
    auto logOutcome = [](ZBHeedraWindow* found) {
        if (found)
            ZBDEBUGLOG(ZBLOG_DEBUG, L"0x%08x = FindWindowFromPnt()",
                       static_cast<unsigned int>(found->GetRegWindow().GetWindow()));
        else
            ZBDEBUGLOG(ZBLOG_DEBUG, L"FAILED = FindWindowFromPnt()");
    };
    ZBHeedraWindow* found = m_AppList.HeedraWindowFromHWND(window);
    logOutcome(found);
    if (wantsMouse)
        *wantsMouse = false;
    if (found && found->WantsMouseEvents(point, static_cast<unsigned int>(tool), pointer)) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"true = WantsMouseEvents()");
        found = nullptr;
        if (wantsMouse)
            *wantsMouse = true;
    }
    logOutcome(found);
    return found;
}

bool ZBrdSDK::HaveTask(CZBSDKWnd, const tagRECT* rect, ZBHeedraWindow** found, bool)
{
    const CZBSDKWnd foreground = GetForegroundWindow_ZBSDKWnd();
    tagRECT area{};
    if (rect) {
        area = *rect;
    } else {
        // The current board's display, or the whole screen.
        unsigned short width = 0, height = 0;
        int left = 0, top = 0;
        theApp_G.m_boardRouter.GetDisplayResolution(&width, &height, &left, &top);
        area = tagRECT{left, top, left + width, top + height};
    }
    ZBHeedraWindow* visible = nullptr;
    bool have;
    {
        CCriticalSectionProtectScope lock(&m_csAppData);
        have = m_AppList.HaveTask(foreground, area, &visible);
    }
    if (found)
        *found = have ? visible : nullptr;
    if (have) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBrdSDK::HaveTask, registered window visible 0x%x",
                   static_cast<unsigned int>(visible->GetRegWindow().GetWindow()));
        return true;
    }
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBrdSDK::HaveTask == false, attached window not on board");
    return false;
}

void ZBrdSDK::SetCaptureContacts(int id, int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ZBHeedraApp* app = m_AppList.HeedraAppFromID(id);
    if (!app)
        return;
    app->SetCaptureContacts(board, flags, priority);
    CaptureList& list = m_CaptureContacts[board];
    auto entry = std::find_if(list.begin(), list.end(), [app](const CaptureList::value_type& e) { return e.first == app; });
    bool present = false;
    if (entry != list.end()) {
        if (entry->second == priority)
            present = true;
        else
            list.erase(entry);
    }
    if (flags == ZB_CF_NONE) {
        if (present)
            list.erase(entry);
    } else if (!present) {
        auto before = std::find_if(list.begin(), list.end(),
                                   [priority](const CaptureList::value_type& e) { return e.second < priority; });
        list.insert(before, {app, priority});
    }
    UpdateCapturedWholeFlags();
}

ZBHeedraApp* ZBrdSDK::GetCaptureContacts(int board, int tool)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    auto found = m_CaptureContacts.find(board);
    if (found == m_CaptureContacts.end() || found->second.empty())
        return nullptr;
    ZBHeedraApp* head = found->second.front().first;
    return FlagsTake(head->GetCaptureContactsFlags(board), tool) ? head : nullptr;
}

unsigned int ZBrdSDK::GetCaptureContactsPriority(int board, int tool)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    return GetCaptureContacts(board, tool) ? m_CaptureContacts[board].front().second : 0;
}

void ZBrdSDK::ClearCaptureContactsForApp(int id)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ZBHeedraApp* app = m_AppList.HeedraAppFromID(id);
    if (!app)
        return;
    RemoveCaptures(app);
}

void ZBrdSDK::RemoveCaptures(ZBHeedraApp* app)
{
    for (auto& board : m_CaptureContacts)
        board.second.remove_if([app](const CaptureList::value_type& entry) { return entry.first == app; });
    UpdateCapturedWholeFlags();
}

bool ZBrdSDK::TakesContactsWhole(int board) const
{
    auto found = m_CaptureContacts.find(board);
    if (found == m_CaptureContacts.end() || found->second.empty())
        return false;
    const CaptureList::value_type& head = found->second.front();
    return head.second == WHOLE_CAPTURE_PRIORITY && FlagsTake(head.first->GetCaptureContactsFlags(board), 0);
}

void ZBrdSDK::UpdateCapturedWholeFlags()
{
    for (auto& flag : m_capturedWhole)
        flag.second.store(TakesContactsWhole(flag.first));
}

const std::atomic<bool>& ZBrdSDK::CapturedWholeFlag(int board)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    std::atomic<bool>& flag = m_capturedWhole.try_emplace(board, false).first->second;
    flag.store(TakesContactsWhole(board));
    return flag;
}

void ZBrdSDK::EmptyCaptureWindow()
{
    m_CaptureWnd.Empty();
    m_bHasCaptureWindow.store(false);
}

void ZBrdSDK::SetScreenCapture(bool on)
{
    if (on)
        m_screenCaptureStartMs = DeviceClockSeam::Current().NowMs();
    m_bCapturingScreen = on;
}

bool ZBrdSDK::ProcessContactEvents()
{
    // 64-bit monotonic milliseconds: no wrap can make the pause end early or never.
    if (m_bCapturingScreen.load() &&
        DeviceClockSeam::Current().NowMs() - m_screenCaptureStartMs.load() > SCREEN_CAPTURE_PAUSE_MS) {
        m_bCapturingScreen = false;
        m_screenCaptureStartMs = 0;
    }
    return !m_bCapturingScreen.load();
}

void ZBrdSDK::SendNonprojXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    if (state != ZBSDK_CONTACT_MOVE)
        ZBDEBUGLOG(ZBLOG_SDK, L"SendNonprojXY<Contact:%d XY:<%d, %d> >", static_cast<int>(state),
                   static_cast<int>(point.x), static_cast<int>(point.y));
    m_AppList.SendNonprojXY(contact, state, point);
}

void ZBrdSDK::SendNonprojXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, int board, tagPOINT raw)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    if (state != ZBSDK_CONTACT_MOVE)
        ZBDEBUGLOG(ZBLOG_SDK, L"SendNonprojXY<Contact:%d BoardID:%d, XY:<%d, %d> >", static_cast<int>(state), board,
                   static_cast<int>(raw.x), static_cast<int>(raw.y));
    m_AppList.SendNonprojXY(contact, state, point);
}

void ZBrdSDK::AppRequestRawData(int id, int board, int message)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app : m_RawDataApps)
        if (app->GetID() == id) {
            app->AddRequestedRawData(board, message);
            return;
        }
    ZBHeedraApp* app = m_AppList.HeedraAppFromID(id);
    if (!app)
        return;
    m_RawDataApps.push_back(app);
    app->AddRequestedRawData(board, message);
}

void ZBrdSDK::AppUnrequestRawData(int id, int board, int message)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    m_RawDataApps.erase(std::remove_if(m_RawDataApps.begin(), m_RawDataApps.end(),
                                       [&](ZBHeedraApp* app) {
                                           return app->GetID() == id && app->RemoveRequestedRawData(board, message) == 0;
                                       }),
                        m_RawDataApps.end());
}

void ZBrdSDK::SendRequestedRawData(int board, int message, unsigned char* data, int length)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app : m_RawDataApps)
        app->SendRequestedRawData(board, message, data, length);
}

void ZBrdSDK::CheckCaptureWindow()
{
    if (m_CaptureWnd.IsEmpty() || m_AppList.HeedraWindowFromHWND(m_CaptureWnd))
        return;
    ZBDEBUGLOG(ZBLOG_DEBUG, L"Could not find CaptureWindow -- setting it to NULL");
    EmptyCaptureWindow();
}

ZBrdSDKLockAppData::ZBrdSDKLockAppData() : m_registry(theApp_G.m_oldWndSDK)
{
    m_registry.LockAppData();
}
