#pragma once
// The service's registry of SDK applications and their windows, and the registry's share of the
// road of a touch: the hit test of registered windows, the contact-capture table, the pause of
// a screen capture, the non-projected and monitor fan-out, raw-data requests and the visibility
// of registered windows on a board's display.
//
// Lock: one recursive lock (m_csAppData) guards everything below except the screen-capture
// flag and its start, which any thread reads and writes without it. Operations marked "locks"
// take it themselves; the others, and every list, application and window operation, are called
// with it held (ZBrdSDKLockAppData around each walk or change). Threads: the boards' data
// threads, the SDK server's threads and the main thread.

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "CSCriticalSection.h"
#include "CShouldAcetateComeUpList.h"
#include "CZBSDKWnd.h"
#include "WinGeometry.h"
#include "ZBHeedraApp.h"
#include "ZBHeedraAppList.h"
#include "ZBSDKEnums.h"

enum ZBSDK_PROXIMITY_STATE : int32_t;
class CZBSDKCameraTargetList;

class ZBrdSDK {
public:
    // How long a screen capture pauses contacts at most.
    static constexpr uint64_t SCREEN_CAPTURE_PAUSE_MS = 1000;

    ZBrdSDK();
    // Forgets the orientation application (without destroying it) and destroys every listed one.
    virtual ~ZBrdSDK();
    ZBrdSDK(const ZBrdSDK&) = delete;
    ZBrdSDK& operator=(const ZBrdSDK&) = delete;

    void LockAppData() { m_csAppData.Lock(); }
    void UnLockAppData() { m_csAppData.Unlock(); }
    CSCriticalSection& RegistryLock() { return m_csAppData; }

    ZBHeedraAppList& HeedraAppList() { return m_AppList; }
    ZBHeedraApp* OrientApp() const { return m_pOrientApp.load(); }
    // Locks. Nothing is destroyed.
    void SetOrientApp(ZBHeedraApp* app);

    // Locks. Forgets the window as capture, focus and previous focus window and destroys it; the
    // boards forget it when the registry lock is released.
    void UnregisterHeedraWindow(ZBHeedraWindow* window);
    // Locks. Forgets the focus windows of application `id` registered with `window`, then has
    // that application remove the window.
    void UnregisterHeedraWindow(int id, CZBSDKWnd window);
    // Locks. Forgets the application (focus, orientation, raw data, captures), unregisters its
    // windows and destroys it; by identifier every application with it goes.
    void UnregisterHeedraApp(ZBHeedraApp* app);
    void UnregisterHeedraApp(int id);
    // Locks. Unregisters applications whose windows are gone (none on this platform).
    void CheckRegisteredWindows();
    // Locks. Windows of all applications.
    int GetWindowCountForAllApps();
    int GetAttachedProcessCount() const { return ZBHeedraApp::GetAttachedProcessCount(); }
    // Locks. See ZBHeedraAppList::SetMarkerApp.
    void SetMarkerApp(int id, bool on);
    ZBHeedraWindow* GetMacWindowWithFocus() const { return m_pFocusWindow; }
    // Locks. Application `id` tells that its window gained or lost the focus; whether the
    // bookkeeping changed. A marker application's window saves the previous focus window while
    // it holds the focus and gives it back when it loses it.
    bool SetMacWindowWithFocus(CZBSDKWnd window, int id, bool focused);
    // Locks. Stores the level in the application's window when both exist.
    void SetMacWindowLevel(CZBSDKWnd window, int id, int level);
    void MoveMacWindow(CZBSDKWnd, int) {}
    void CheckActiveAppChanges() {}
    // Posts the message to every top-level window: the window handle of every class of the
    // suite, so every program whose window answers on its inter-program server receives it.
    void BroadcastToAllWindows(unsigned int message, unsigned int wParam, long lParam);
    // Locks. Every application's SendErrorLogChange.
    void SendErrorLogChange();

    // The registered window `window` that takes a contact at the point, or null; null with
    // *wantsMouse true when that window wants the contact as mouse input. Logs at level 16.
    ZBHeedraWindow* FindWindowFromPnt(CZBSDKWnd window, tagPOINT point, int tool, int pointer, bool* wantsMouse);
    // No process-based hit test on this platform: 0.
    unsigned long FindProcessFromPnt(CZBSDKWnd&, tagPOINT&) { return 0; }
    // Locks the list walk. Whether a registered window is the foreground window or shows in
    // `rect` (the whole screen when null); the window in *found. Logs at level 32.
    bool HaveTask(CZBSDKWnd window, const tagRECT* rect, ZBHeedraWindow** found, bool flag);

    // Locks. Application `id` captures the contacts of `board` (flags 0: stops) at `priority`;
    // among equal priorities the earlier request stays first.
    void SetCaptureContacts(int id, int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority);
    // Locks. The application at the head of the board's list when its flags take a contact of
    // `tool` (0: finger), else null; lower entries never capture.
    ZBHeedraApp* GetCaptureContacts(int board, int tool);
    unsigned int GetCaptureContactsPriority(int board, int tool);
    // Locks. Removes the application's entries from every board.
    void ClearCaptureContactsForApp(int id);
    // The priority of a capture that takes a board's contacts before the board looks at them.
    static constexpr unsigned int WHOLE_CAPTURE_PRIORITY = 0xFFFFFFFF;
    // Locks once. The board's flag, read without the lock on the road of each touch: whether the
    // head of its capture list takes finger contacts at WHOLE_CAPTURE_PRIORITY. Every capture
    // change updates it; it lives as long as the registry.
    const std::atomic<bool>& CapturedWholeFlag(int board);
    // No lock: whether an orientation application is registered.
    bool HasOrientApp() const { return m_pOrientApp.load() != nullptr; }
    // No lock: whether a capture window is set (CheckCaptureWindow has something to check).
    bool HasCaptureWindow() const { return m_bHasCaptureWindow.load(); }

    // Starting records the monotonic time; ending keeps it.
    void SetScreenCapture(bool on);
    bool IsCapturingScreen() const { return m_bCapturingScreen.load(); }
    // False while a screen capture pauses contacts; a capture ends by itself more than
    // SCREEN_CAPTURE_PAUSE_MS after it started.
    bool ProcessContactEvents();

    // Locks. Every application's non-projected contact (logged at level 32 unless a move).
    void SendNonprojXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point);
    // The same for a board's contact handler: the line names the board and the raw point.
    void SendNonprojXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, int board, tagPOINT raw);

    // Locks. Raw-data requests of application `id`; -1 stands for every board or message.
    void AppRequestRawData(int id, int board, int message);
    void AppUnrequestRawData(int id, int board, int message);
    // Locks. Every requesting application gets the data; each decides from its requests.
    void SendRequestedRawData(int board, int message, unsigned char* data, int length);

    // Empties the capture window when no registered window has it (logged at level 16).
    void CheckCaptureWindow();
    CZBSDKWnd GetCaptureWindow() const { return m_CaptureWnd; }
    // The capture window is consulted by CheckCaptureWindow and emptied by unregistration.
    void SetCaptureWindow(CZBSDKWnd window)
    {
        m_CaptureWnd = window;
        m_bHasCaptureWindow.store(!window.IsEmpty());
    }

    // --- board events to every registered application (ZBrdSDKBoardEvents.cpp) ---
    // Locks. The tool change of `board` (null: no board) to the interested applications, in list
    // order (see SendToolZBSDKOnly).
    void SendTool(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                  _TOOL_MODE mode, bool automatic);
    // --- the marker's overlay for the board router (ZBrdSDKRouterEvents.cpp) ---
    // Locks. The marker application brings its overlay up (action 1) or takes it down on each
    // listed tile whose action is not 0.
    void SendBringUpAcetateOnTiles(int board, CShouldAcetateComeUpList& decisions);
    // Locks. The hardware of `board` changed (status, model, settings).
    void OnHardwareChange(unsigned short board);
    // Locks. The monitor layout or a board's display changed.
    void OnDisplayChange();

    // --- fan-out of tools, buttons and service events (ZBrdSDKFanOut.cpp) ---
    // Locks. A tool change to the applications interested in the board (projected or not; no
    // board counts as projected), logged at level 32 first. The second form: socket clients only.
    void SendToolZBSDKOnly(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                           _TOOL_MODE mode, bool automatic);
    // Locks. The tool to the interested legacy window and legacy socket applications only.
    void SendToolWndSDKOnly(CZENTABoard* board, int tool);
    // A pen-tray or board button (from 1) was pressed: its action from the settings. With an
    // orientation application only that one hears of it. Actions 5, 7 and 9 arm the next mouse
    // click, 8, 10, 11 and 12 start a program (both after the lock is released), then the socket
    // clients hear of it; other actions go to every interested application.
    void HandleButtonPressed(CZENTABoard* board, unsigned short button);
    // Locks. A button event to the interested socket clients only.
    void SendButtonZBSDKOnly(unsigned short board, bool projected, unsigned short button, unsigned short action);
    // The eraser width in pixels for the board (null: the current board); no lock.
    static unsigned short GetEraserSize(CZENTABoard* board);
    // Locks. Every application, as the same-named operation.
    void SendQBarButtonEvent(int button);
    void SendDeviceCapability(int board, ZBSDK_BOARD_CAPABILITIES capability, int value);
    // Locks. The marker application only.
    void SendBringUpAcetate(bool up, int board, int tile);
    // Locks. Socket clients that asked: volume and mute, proximity, camera tracking data.
    void SendVolume(int board, ZBSDK_VOLUME_DEVICE device, float level);
    void SendMute(int board, ZBSDK_MUTE_DEVICE device, bool muted);
    void SendProximityStateChange(int board, ZBSDK_PROXIMITY_STATE state);
    void SendKavioTrackingData(int board, unsigned char d1, unsigned char d2, unsigned char d3);
    void SendKavioCameraPositions(int board, float p1, float p2, float p3, float p4);
    // --- camera-bar reports of the boards (ZBrdSDKCameraBar.cpp) ---
    // Locks. Socket clients that asked for tracker-mode data: the first `count` target lists, and
    // a contact's raw width and height.
    void SendKavioTrackingDataEx(int board, int count, const CZBSDKCameraTargetList* lists);
    void SendKavioRawWidthHeight(int width, int height, int pointerId);

    // --- window events (ZBrdSDKBoardEvents.cpp) ---
    // Locks. The window's new state to every socket client that asked for window events;
    // `value` is the identifier of the application the window belongs to.
    void SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags, int value);

private:
    friend class ZBHeedraAppList;
    using CaptureList = std::list<std::pair<ZBHeedraApp*, unsigned int>>;

    // Drops every pointer to the application that the registry keeps besides the list; called
    // before the list destroys it.
    void ForgetApp(ZBHeedraApp* app);
    // Clears the focus pointers to the application's windows and the orientation application.
    void ForgetFocusAndOrientation(ZBHeedraApp* app);
    // Takes the application off every board's capture list.
    void RemoveCaptures(ZBHeedraApp* app);
    // With the lock: each board's captured-whole flag after a change of the capture lists.
    bool TakesContactsWhole(int board) const;
    void UpdateCapturedWholeFlags();
    void EmptyCaptureWindow();

    // Written with the lock; HasOrientApp reads it without.
    std::atomic<ZBHeedraApp*> m_pOrientApp{nullptr};
    ZBHeedraAppList m_AppList{this};
    ZBHeedraWindow* m_pFocusWindow = nullptr;
    ZBHeedraWindow* m_pPrevFocusWindow = nullptr;
    std::atomic<bool> m_bCapturingScreen{false};    // without the lock
    std::atomic<uint64_t> m_screenCaptureStartMs{0};  // without the lock; monotonic
    CZBSDKWnd m_CaptureWnd;
    std::vector<ZBHeedraApp*> m_RawDataApps;     // in order of first request; not owned
    std::map<int, CaptureList> m_CaptureContacts;  // by board, highest priority first
    std::map<int, std::atomic<bool>> m_capturedWhole;  // by board; entries are never erased
    std::atomic<bool> m_bHasCaptureWindow{false};

    // The registry lock. The boards hear of unregistered windows when the thread's outermost hold
    // ends: the router's board-object lock is taken before the registry lock, never inside it.
    class AppDataLock : public CSCriticalSection {
    public:
        void Lock() override;
        void Unlock() override;
        // With the lock held.
        void ForgetWindowAfterUnlock(const CZBSDKWnd& window) { m_goneWindows.push_back(window); }

    private:
        int m_depth = 0;                       // with the lock held
        std::vector<CZBSDKWnd> m_goneWindows;  // with the lock held
    };
    AppDataLock m_csAppData;
};

// Holds the lock of a registry (the service's by default) for its scope.
class ZBrdSDKLockAppData {
public:
    ZBrdSDKLockAppData();
    explicit ZBrdSDKLockAppData(ZBrdSDK& registry) : m_registry(registry) { m_registry.LockAppData(); }
    ~ZBrdSDKLockAppData() { m_registry.UnLockAppData(); }
    ZBrdSDKLockAppData(const ZBrdSDKLockAppData&) = delete;
    ZBrdSDKLockAppData& operator=(const ZBrdSDKLockAppData&) = delete;

private:
    ZBrdSDK& m_registry;
};
