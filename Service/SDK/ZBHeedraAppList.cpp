#include "ZBHeedraAppList.h"

#include "NewTCPHeedraApp.h"
#include "RegisteredWindowTest.h"
#include "X11Lookups.h"
#include "ZBrdSDK.h"

bool ZBHeedraAppList::InsertItem(LinkedListItem* item)
{
    m_monitorsListed = false;
    return LinkedList::InsertItem(item);
}

bool ZBHeedraAppList::DeleteItem(LinkedListItem* item)
{
    if (!item || !ItemExists(item))
        return false;
    m_monitorsListed = false;
    if (m_registry)
        m_registry->ForgetApp(static_cast<ZBHeedraApp*>(item));
    return LinkedList::DeleteItem(item);
}

ZBHeedraApp* ZBHeedraAppList::HeedraAppFromID(int id) const
{
    if (id == 0)
        return nullptr;
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        if (app->GetID() == id)
            return app;
    return nullptr;
}

ZBHeedraApp* ZBHeedraAppList::HeedraAppFromProcID(unsigned long pid) const
{
    if (pid == 0)
        return nullptr;
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        if (app->GetProcessID() == pid)
            return app;
    return nullptr;
}

ZBHeedraWindow* ZBHeedraAppList::HeedraWindowFromHWND(CZBSDKWnd window) const
{
    if (window.IsEmpty())
        return nullptr;
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        if (ZBHeedraWindow* found = app->GetHeedraWindowList().HeedraWindowFromHWND(window))
            return found;
    return nullptr;
}

ZBHeedraApp* ZBHeedraAppList::HeedraAppFromHWND(CZBSDKWnd window) const
{
    ZBHeedraWindow* found = HeedraWindowFromHWND(window);
    return found ? found->GetZBHeedraApp() : nullptr;
}

int ZBHeedraAppList::WindowCount() const
{
    int count = 0;
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        count += app->GetHeedraWindowList().GetCount();
    return count;
}

ZBHeedraWindow* ZBHeedraAppList::HeedraWindowFromPoint(tagPOINT point) const
{
    // The X lookup only while some window is registered: otherwise none can own the point.
    return WindowCount() > 0 ? HeedraWindowFromHWND(WindowFromPoint_ZBSDKWnd(point.x, point.y)) : nullptr;
}

ZBHeedraApp* ZBHeedraAppList::GetMarkerApp() const
{
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        if (app->GetIsMarker())
            return app;
    return nullptr;
}

int ZBHeedraAppList::CountMonitorXYApps() const
{
    int count = 0;
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        count += app->IsMonitor() ? 1 : 0;
    return count;
}

void ZBHeedraAppList::AddHeedraApp(ZBHeedraApp* app)
{
    if (!app)
        return;
    if (ZBHeedraApp* replaced = HeedraAppFromHWND(app->GetClientWindow()))
        DeleteItem(replaced);
    app->SetRegistry(m_registry);
    InsertItem(app);
}

bool ZBHeedraAppList::RemoveHeedraApp(int id)
{
    return DeleteItem(HeedraAppFromID(id));
}

bool ZBHeedraAppList::RemoveHeedraApp(unsigned long pid)
{
    return DeleteItem(HeedraAppFromProcID(pid));
}

void ZBHeedraAppList::SetMarkerApp(int id, bool on)
{
    ZBHeedraApp* app = HeedraAppFromID(id);
    if (!app)
        return;
    if (on) {
        MoveToHead(app);
        m_monitorsListed = false;
    }
    app->SetIsMarker(on);
}

void ZBHeedraAppList::SendNonprojXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point)
{
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        app->SendNonProjXY(static_cast<unsigned short>(contact), state, point);
}

void ZBHeedraAppList::RefreshMonitors()
{
    const unsigned changes = ZBHeedraApp::MonitorChanges();
    if (m_monitorsListed && changes == m_monitorChangesSeen)
        return;
    m_monitorClients.clear();
    m_monitorApps.clear();
    for (ZBHeedraApp* app = First(); app; app = app->Next()) {
        if (!app->IsMonitor())
            continue;
        const int client = app->GetMonitorClientId();
        if (client >= 0)
            m_monitorClients.push_back(client);
        else
            m_monitorApps.push_back(app);
    }
    m_monitorsListed = true;
    m_monitorChangesSeen = changes;
}

bool ZBHeedraAppList::MonitorXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, tagPOINT raw, bool projected)
{
    RefreshMonitors();
    for (ZBHeedraApp* app : m_monitorApps)
        app->MonitorXY(contact, state, point, raw, projected);
    NewTCPHeedraApp::MonitorXY(m_monitorClients, contact, state, point, raw, projected);
    return false;
}

bool ZBHeedraAppList::MonitorXY(CZBSDKContactList& contacts)
{
    m_listClients.clear();
    for (ZBHeedraApp* app = First(); app; app = app->Next()) {
        if (!app->IsMonitor())
            continue;
        const int client = app->GetMonitorClientId();
        if (client < 0)
            app->MonitorXY(contacts);
        else if (app->GetSendMultiPointContacts())
            m_listClients.push_back(client);
    }
    NewTCPHeedraApp::MonitorXY(m_listClients, contacts);
    return false;
}

void ZBHeedraAppList::SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags,
                                      int value)
{
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        app->SendWindowEvent(state, window, flags, value);
}

void ZBHeedraAppList::SendErrorLogChange()
{
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        app->SendErrorLogChange();
}

bool ZBHeedraAppList::HaveTask(CZBSDKWnd foreground, const tagRECT& rect, ZBHeedraWindow** found) const
{
    for (ZBHeedraApp* app = First(); app; app = app->Next())
        for (ZBHeedraWindow* window = app->GetHeedraWindowList().First(); window; window = window->Next())
            if (CheckRegWndTask(window->GetRegWindow(), foreground, rect)) {
                if (found)
                    *found = window;
                return true;
            }
    return false;
}
