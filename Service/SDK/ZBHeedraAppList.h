#pragma once
// The registered applications, the last added first (the marker application is moved first);
// owns them. Lookups answer the first match in list order. The caller holds the registry lock.

#include <vector>

#include "LinkedList.h"
#include "ZBHeedraApp.h"

class ZBrdSDK;

class ZBHeedraAppList : public LinkedList {
public:
    // `registry` is the one applications are added to (their windows are unregistered there).
    explicit ZBHeedraAppList(ZBrdSDK* registry = nullptr) : m_registry(registry) {}

    bool InsertItem(LinkedListItem* item) override;
    // The registry forgets the application before it is destroyed.
    bool DeleteItem(LinkedListItem* item) override;

    ZBHeedraApp* First() const { return static_cast<ZBHeedraApp*>(GetHead()); }

    // Id 0, process 0 and an empty window find nothing.
    ZBHeedraApp* HeedraAppFromID(int id) const;
    ZBHeedraApp* HeedraAppFromProcID(unsigned long pid) const;
    ZBHeedraWindow* HeedraWindowFromHWND(CZBSDKWnd window) const;
    ZBHeedraApp* HeedraAppFromHWND(CZBSDKWnd window) const;
    // How many windows the applications have registered, all together.
    int WindowCount() const;
    // The registered window of the top-level window under the screen point.
    ZBHeedraWindow* HeedraWindowFromPoint(tagPOINT point) const;
    ZBHeedraApp* GetMarkerApp() const;
    int CountMonitorXYApps() const;
    bool IsMarkerTransparent() const { return false; }

    // Inserts the application first, after destroying an application that registered the new
    // one's client window as a window of its own. Null does nothing.
    void AddHeedraApp(ZBHeedraApp* app);
    // Destroys the first application with the identifier; whether there was one.
    bool RemoveHeedraApp(int id);
    bool RemoveHeedraApp(unsigned long pid);
    // On: the application goes first and is the marker; off: only its flag is cleared.
    void SetMarkerApp(int id, bool on);

    // Every application's SendNonProjXY, in list order.
    void SendNonprojXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point);
    // The same-shaped MonitorXY of every monitor application; false. Socket clients take each
    // event serialised once for all of them, in the order the clients connected.
    bool MonitorXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, tagPOINT raw, bool projected);
    bool MonitorXY(CZBSDKContactList& contacts);
    // Every application's SendErrorLogChange.
    void SendErrorLogChange();
    // Every application's SendWindowEvent (socket clients that asked for window events send it).
    void SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags, int value);
    // The first registered window (applications and their windows in list order) that is the
    // foreground window or shows in the rectangle; see ZBrdSDK::HaveTask.
    bool HaveTask(CZBSDKWnd foreground, const tagRECT& rect, ZBHeedraWindow** found) const;

private:
    // Brings the monitor applications below up to date after the list or any application's
    // monitor flag changed.
    void RefreshMonitors();

    ZBrdSDK* m_registry;
    // The monitor applications, in list order: the socket clients' ids, and the applications
    // that take contacts through their own MonitorXY.
    std::vector<int> m_monitorClients;
    std::vector<ZBHeedraApp*> m_monitorApps;
    bool m_monitorsListed = false;  // the two above follow the list
    unsigned m_monitorChangesSeen = 0;  // ZBHeedraApp::MonitorChanges() when they were listed
    std::vector<int> m_listClients;  // the contact lists' clients, kept for its capacity
};
