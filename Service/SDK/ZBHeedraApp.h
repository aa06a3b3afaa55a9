#pragma once
// One application registered with the service: its flags, its own window, its identifier and
// its registered windows. The three application kinds derive from it; the base delivers
// nothing. Guarded by the registry lock (ZBrdSDKLockAppData), apart from the attached-process
// count, which any thread may read.

#include <atomic>
#include <cstdint>
#include <map>

#include "CAtlString.h"

#include "CZBSDKWnd.h"
#include "LinkedList.h"
#include "ToolMode.h"
#include "WinGeometry.h"
#include "ZBHeedraWindow.h"
#include "ZBSDKEnums.h"
#include "ZBSDKTypes.h"

class CContactHandler;
class CZBSDKContactList;
class CZENTABoard;
class ZBrdSDK;

class ZBHeedraApp : public LinkedListItem {
public:
    // Every flag false, identifiers 0, no windows.
    explicit ZBHeedraApp(CZBSDKWnd clientWindow);
    // Destroys the windows; lowers the attached-process count when a process was set.
    ~ZBHeedraApp() override;

    virtual void SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point);
    virtual void SendTool(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                          _TOOL_MODE mode, bool automatic);
    virtual void SendButton(unsigned short board, bool projected, unsigned short button, unsigned short action);
    virtual void MonitorXY(CContactHandler* contact, bool projected);
    // One monitored contact: `point` its display (projected) position, `raw` its touch position.
    virtual void MonitorXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, tagPOINT raw, bool projected);
    virtual void MonitorXY(CZBSDKContactList& contacts);
    // The SDK client of a socket application, which takes monitored contacts with the other
    // such clients (ZBHeedraAppList::MonitorXY serialises each event once for all); -1 for an
    // application that takes them through its MonitorXY.
    virtual int GetMonitorClientId() const { return -1; }
    virtual void SendHardwareChange(unsigned short board);
    virtual void SendDisplayChange();
    virtual void SendErrorLogChange();
    virtual void SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags, int value);
    virtual void SendKAVIOCalibGotoNextPt(int point);
    virtual void SendKAVIOCalibError(int board, _ZBSDK_CALIBRATION_ERROR error);
    virtual void SendCalibrateTargetColorChange(int board, int colour);
    virtual void SendKAVIOCameraEnumerationState(int state);
    virtual void SendQBarButtonEvent(int button);
    virtual void SendRequestedRawData(int board, int message, unsigned char* data, int length);
    virtual void AddRequestedRawData(int board, int message);
    // How many raw-data requests are left; 0 here. -1 stands for every board or message.
    virtual int RemoveRequestedRawData(int board, int message);
    virtual void SendDeviceCapability(int board, ZBSDK_BOARD_CAPABILITIES capability, int value);
    virtual void SetIsMarker(bool marker) { m_bIsMarker = marker; }
    virtual bool GetIsMarker() { return m_bIsMarker; }
    virtual void SendBringUpAcetate(bool up, int board, int tile);
    // Whether the annotation was delivered; false here.
    virtual bool SendXMLAnnot(const wchar_t* xml, int board);
    virtual bool NonProjHeedra() { return m_bNonProjHeedra; }
    virtual bool ProjectedHeedra() { return m_bProjHeedra; }
    virtual bool GetSendMultiPointContacts();
    virtual void SendMultiPointContact(CZBSDKContactList& contacts);
    virtual void SetCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority);
    virtual ZBSDK_CAPTURE_FLAG GetCaptureContactsFlags(int board);

    void SetNonprojHeedra(bool on) { m_bNonProjHeedra = on; }
    void SetProjHeedra(bool on) { m_bProjHeedra = on; }
    RegWindowList& GetHeedraWindowList() { return m_Windows; }
    CZBSDKWnd GetClientWindow() const { return m_ClientWnd; }
    int GetID() const { return m_iID; }
    bool IsMonitor() const { return m_bIsMonitor; }
    void SetIsMonitor(bool on);
    // Whether any application monitors every contact: lets the contact road skip the registry's
    // lock when none does (an application turning monitor may miss the point under way).
    static bool AnyMonitorApps() { return m_iMonitorCount.load(std::memory_order_relaxed) > 0; }
    // Counts changes of any application's monitor flag (under the registry lock), so that a list
    // of the monitor applications knows when it is stale.
    static unsigned MonitorChanges() { return m_monitorChanges.load(std::memory_order_relaxed); }
    bool GetSendWindowEvents() const { return m_bSendWindowEvents; }
    void SetSendWindowEvents(bool on) { m_bSendWindowEvents = on; }
    unsigned long GetProcessID() const { return m_dwProcessID; }
    // Stores the process; the attached-process count follows a change between 0 and not 0.
    void SetProcessID(unsigned long pid);
    // Applications with a process identifier set.
    static int GetAttachedProcessCount() { return m_iAttachedProcessCount.load(); }

    // Puts the window first in the list; null is ignored.
    void AddHeedraWindow(ZBHeedraWindow* window);
    // Unregisters the first window registered with `window` through the registry; false for an
    // empty window or none found.
    bool RemoveHeedraWindow(CZBSDKWnd window);
    // Unregisters every window through the registry.
    void RemoveAllHeedraWindows();
    // Whether the application's windows are gone: never on this platform.
    static bool CheckRegisteredWindows() { return false; }

    // --- tool memory: identical tool changes are delivered once (ZBHeedraAppTools.cpp) ---
    // One contact's last tool as reported to the application (also a board's per-contact record).
    struct CToolInfo {
        unsigned long m_dwTool = 0;
        int m_iSource = 0;
        unsigned long m_dwTime = 0;
        _TOOL_MODE m_Mode = TM_UNKNOWN;
        CAtlString m_strToolXML;
    };
    struct CBoardTools {
        std::map<int, CToolInfo> m_ContactTools;
        unsigned short m_wLastTool = 0;
        int m_iLastSource = 0;
        int m_iLastContactIndex = 0;
        int m_iLastContactTool = 0;
        int m_iLastSoftwareTool = 0;
        _TOOL_MODE m_iLastMode = TM_UNKNOWN;
        CAtlString m_strLastToolXML;
    };
    // Whether the tool change is new for this application (and remembers it). Board 0 always
    // is. `changes`: 0 normal filtering, 1 no suppression of tool-contact reports after a
    // software change, 2 every call is new. `model` is the board's model number.
    bool NewTool(int board, int tool, int source, int contactIndex, bool force, int changes, _TOOL_MODE mode,
                 unsigned char model);

    ZBHeedraApp* Next() const { return static_cast<ZBHeedraApp*>(GetNext()); }
    // The registry the application was added to; windows are unregistered through it.
    void SetRegistry(ZBrdSDK* registry) { m_pRegistry = registry; }

protected:
    // The concrete kind's identifier (the client id for socket clients).
    void SetID(int id) { m_iID = id; }

private:
    // Unregisters one window through the registry, or destroys it when there is none.
    void Unregister(ZBHeedraWindow* window);

    bool m_bNonProjHeedra = false;
    bool m_bProjHeedra = false;
    bool m_bIsMarker = false;
    RegWindowList m_Windows;
    CZBSDKWnd m_ClientWnd;
    int m_iID = 0;
    bool m_bIsMonitor = false;
    bool m_bSendWindowEvents = false;
    unsigned long m_dwProcessID = 0;
    ZBrdSDK* m_pRegistry = nullptr;
    std::map<int, CBoardTools> m_BoardTools;  // by board number

    static std::atomic<int> m_iAttachedProcessCount;
    static std::atomic<int> m_iMonitorCount;  // applications whose m_bIsMonitor is set
    static std::atomic<unsigned> m_monitorChanges;
};
