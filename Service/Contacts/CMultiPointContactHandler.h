#pragma once
// The road of a board that reports several contacts at once. Each list of contacts is filtered
// per contact (one filter set per contact, reused once the contact ends), spread over frames,
// tracked (down, move, up, none), and each frame routed: captured contacts to the capturing SDK
// application; the rest of a projected board's frame corrected to display coordinates and sent to
// SDK windows under the contacts, to gesture recognition or to the mouse; a non-projected board's
// frame to SDK applications as non-projected positions.
//
// The handler owns the board's gesture chains and links them once, in its constructor: camera
// observations -> camera front end -> dead zone -> smoothing -> coordinate converter -> single-point
// recogniser -> hit test -> mouse assist -> mouse; and detection layer -> hit test -> mouse assist
// -> mouse. The detection layer takes a touch's lists while the board's "IsDoGesture" is on.
//
// The board owns one handler. Threads: the board's data thread calls HandleContacts and the
// operations that end, re-send or restart contacts; the SDK server calls the switch operations and
// the gesture-set switches; the detection layer's events run on the gesture framework's thread.
// m_csContacts (recursive) guards everything below; the registry lock is only ever taken while it
// is held. The accessors take no lock: they are used inside locked operations (and by tests).

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "CBellagonGesture.h"
#include "CContactFilters.h"
#include "CDeadZoneFilter.h"
#include "CGestureDetectionLayer.h"
#include "CGestureHitTest.h"
#include "CMultiPointCorrection.h"
#include "CMultipointMouseAssist.h"
#include "CSCriticalSection.h"
#include "CSinglePointGestureRecognizer.h"
#include "CSmoothingFilter.h"
#include "BoardTypes.h"
#include "CAtlString.h"
#include "CZBSDKContactList.h"
#include "CZBSDKWnd.h"
#include "CZentaGesture.h"
#include "CZentaGestureCoordConverter.h"
#include "WinGeometry.h"
#include "ZBSDKTypes.h"

class CMouseHandler;
class CZENTABoard;
class NewTCPHeedraApp;
class ZBHeedraApp;
class ZBHeedraWindow;
class ZBrdSDK;

// The state record of one contact.
class CContactStateData {
public:
    virtual ~CContactStateData() = default;

    ZBSDK_CONTACT_STATE m_eState = ZBSDK_CONTACT_NONE;
    CZBSDKWnd m_wnd;             // SDK window the contact was routed to at its down
    unsigned int m_dwProcess = 0;  // process of the SDK application it was routed to
    CContactPoint m_rawPoint;    // as last received, filtered, before correction
    float m_fX = 0, m_fY = 0;    // last corrected display position
    float m_fCorrectedRawX = 0, m_fCorrectedRawY = 0;  // last calibrated position, 0..4095
    int m_nCaptureApp = 0;       // id of the capturing SDK application
    unsigned long m_nFrameSerial = 0;  // the last frame the contact was in
};

// One mouse handler of the multi-point handler and the contact that owns it.
class CMouseHandlerListItem {
public:
    // Shares `handler`.
    explicit CMouseHandlerListItem(boost::shared_ptr<CMouseHandler> handler);
    virtual ~CMouseHandlerListItem();

    boost::shared_ptr<CMouseHandler> m_pMouseHandler;
    int m_nPointerId = 0;
    bool m_bInUse = false;
};

class CMultiPointContactHandler : public IGestureStateCallbacks {
public:
    using Frame = std::vector<CContactPoint>;
    // One list of (x, y) observations per camera.
    using CameraFrame = std::vector<std::vector<std::pair<double, double>>>;

    // After 2000 positions in state move the screen saver is told of activity.
    static constexpr int kMoveFramesPerActivity = 2000;
    // The board's physical size (centimetres) and camera aspect ratio when its settings have none.
    static constexpr float kDefaultPhysicalWidth = 111.0f;
    static constexpr float kDefaultPhysicalHeight = 64.0f;
    static constexpr float kDefaultAspectRatio = 1.73f;
    // The output range the camera front end scales its events to, on both axes.
    static constexpr int kGestureOutputRange = 4096;

    // `board` (not owned) outlives the handler. Reads the board's settings for the gesture chain;
    // the settings of the road are read at the first list (the model is known by then).
    CMultiPointContactHandler(int boardNumber, CZENTABoard& board);
    // Stops the detection layer (and its gesture thread) before the stages it feeds go.
    ~CMultiPointContactHandler() override;
    CMultiPointContactHandler(const CMultiPointContactHandler&) = delete;
    CMultiPointContactHandler& operator=(const CMultiPointContactHandler&) = delete;

    // --- data thread ---
    // One list from the analyser; `cameraFrame` null for boards without camera observations.
    void HandleContacts(const Frame& points, const CameraFrame* cameraFrame);
    // Re-sends the live contacts when no list came for `minimumGap` ms; whether it did.
    bool ResendAllContacts(unsigned long minimumGap);
    // Drops every filter set and re-reads the model and the settings the road caches.
    void ReloadFilterSettings();
    // Ends every live contact and starts it again at its last position.
    void RestartAllContacts();
    void EndAllContacts();
    // Ends one contact (in gesture frame mode: every contact, and only for a tool other than 0);
    // whether it was found.
    bool EndContact(int id, unsigned long tool);
    // Whether the spike filter of the analog-resistive boards is on (as the last reload found):
    // the board then re-sends the live contacts after each packet.
    bool ResendsWhileSpikeFiltered() const { return m_bResendWhileSpikeFiltered.load(); }

    // Any thread.
    bool GetGestureHasBegun() const { return m_bGestureHasBegun.load(); }
    void SetGestureHasBegun(bool begun) override { m_bGestureHasBegun.store(begun); }

    // Stops the detection layer and its gesture thread for good: the board calls it before it goes.
    void StopGestureRecognition();

    // --- SDK server: add or remove the detection layer's tap-and-hold, or its mouse gestures ---
    void EnableTouchHold(bool on);
    void EnableMouseGesture(bool on);

    // --- camera parameters, as the board's analyser reports them (data thread) ---
    void OnCameraPrinciplePoint(unsigned char camera, float x, float y);
    void OnCameraFocalLength(unsigned char camera, float length);
    void OnCameraUndistortionCoefficients(unsigned char camera, float k1, float k2, float k3);
    void OnBellagonProjectionMatrix(int camera, const std::vector<std::vector<double>>& matrix);
    void OnBellagonAspectRatio(double ratio);

    // The gesture chain's stages (tests).
    CGestureHitTest& GetGestureHitTest() { return m_gestureHitTest; }
    CBellagonGesture& GetBellagonGesture() { return m_bellagonGesture; }
    IPointGestureRecognizer* GetGestureDetectionLayer() const { return m_pGestureDetectionLayer.get(); }

    // --- SDK server: a window switched to SDK contacts or mouse events ---
    bool SwitchContactsToSDK(const CZBSDKWnd& wnd);
    bool SwitchContactsToMouse(const CZBSDKWnd& wnd);

    // --- per-contact records (no lock; see above) ---
    ZBSDK_CONTACT_STATE GetContactState(int id) const;
    CZBSDKWnd GetContactWindow(int id) const;
    void SetContactWindow(int id, CZBSDKWnd wnd);
    unsigned int GetContactProcess(int id) const;
    void SetContactProcess(int id, unsigned int process);
    bool GetRawContactPoint(int id, float& x, float& y) const;
    bool GetContactPoint(int id, float& x, float& y) const;
    bool SetContactPoint(int id, float x, float y);
    bool GetCorrectedRawContactPoint(int id, float& x, float& y) const;
    bool SetCorrectedRawContactPoint(int id, float x, float y);
    bool GetContactCapture(int id, int& app) const;
    bool SetContactCapture(int id, int app);
    bool IsGestureFrameMode() const { return m_bGestureFrameMode; }

    // The most mouse handlers one board's handler makes.
    static int GetMaxMouseHandlers() { return 1; }
    // Whether the service recognises gestures over places that asked nothing of them.
    static bool LetZENTAHandleGestureRecognition() { return true; }

    // Tests: the clock of the resend gap (milliseconds).
    void SetClock(std::function<unsigned long()> clock) { m_clock = std::move(clock); }

private:
    // What the road reads per frame, re-read at reload and at the first frame of a touch.
    struct RouteSettings {
        unsigned char model = 0;
        bool gesturesOn = false;
        bool doGesture = false;
        bool projected = true;
        bool killProjectedEvents = false;
        int doubleClickZone = 0;
        bool doubleClickAssist = false;
        tagFULLSCALECALDATA fullScale = {0, 0, 4096, 4096};
    };

    // --- frames and states (CMultiPointContactHandler.cpp) ---
    void WireGestureChain();
    // The window flags of the first contact of a touch (display position).
    int GestureEventFlagsAt(const CContactPoint& first);
    void ReadRouteSettings();
    void ReadGestureSettings();
    void FilterPoints(const Frame& points, std::list<Frame>& frames);
    // The contact's set (else a spare or a new one), marked as seen in list `serial`.
    boost::shared_ptr<CContactFilters> TakeFilterSet(int id, unsigned long serial);
    static void AddPointsToFrames(const Frame& out, std::list<Frame>& frames, bool ending);
    void UpdateContactStates(Frame& frame);
    void UpdateFrameState(bool empty);
    void EndContacts(const Frame& kept);
    Frame LivePoints() const;
    void Log(unsigned char level, const wchar_t* format, int value) const;
    void Log(unsigned char level, const wchar_t* format, int value, unsigned int second) const;

    // --- routing (CMultiPointContactHandlerRouting.cpp) ---
    void HandleContactCapture(Frame& frame, CameraFrame* cameraFrame);
    void HandleProjContacts(Frame& frame, CameraFrame* cameraFrame);
    void SortContactsByHitTest(Frame& frame, CZBSDKContactList& multiTouch, CZBSDKContactList& sdk,
                               CZBSDKContactList& gesture, CZBSDKContactList& mouse, CameraFrame* cameraFrame);
    void SortContact(const CContactPoint& p, ZBSDK_CONTACT_STATE state, CZBSDKContactList& multiTouch,
                     CZBSDKContactList& sdk, CZBSDKContactList& mouse);
    bool DoHitTestForContact(int pointerContact, int contact, const CFPoint& pt, ZBHeedraWindow** window,
                             NewTCPHeedraApp** app);
    void ContactDownNotifications();
    bool AllToolsAreNoTool();
    bool RestartContactsInWnd(const CZBSDKWnd& wnd);
    bool AnyLiveContact(bool withWindow) const;
    // The hit test sends the current gesture through the SDK.
    bool GestureRoutesToSdk() const;
    // --- correction ---
    void CorrectPoints(Frame& frame, bool dropFailedDowns);

    // --- delivery (CMultiPointContactHandlerDelivery.cpp) ---
    void AddContactToList(const CContactPoint& p, CZBSDKContactList& list, bool toSystemCoords, bool noWindow);
    void GetSDKContactList(const Frame& frame, CZBSDKContactList& list, bool toSystemCoords, bool noWindow);
    void SendContactsToMultiTouchSDKApps(CZBSDKContactList& list);
    void SendContactsToSDKApps(CZBSDKContactList& list);
    void HandleMonitorXY(const Frame& frame, bool projected);
    // Each point of `frame` to the monitor `app`, or, when it is null, to the socket `clients`.
    void SendMonitorPoints(const Frame& frame, bool projected, ZBHeedraApp* app, const std::vector<int>& clients);
    void HandleNonprojContacts(const Frame& frame);
    bool SendContactsToGestureRecognition(CZBSDKContactList& list, CameraFrame* cameraFrame);
    void SendContactsToMouse(CZBSDKContactList& list);
    boost::shared_ptr<CMouseHandler> FindMouseHandlerForContact(const CZBSDKContact& contact);
    void SendContactToMouseHdl(const boost::shared_ptr<CMouseHandler>& handler, const CZBSDKContact& contact);

    ZBrdSDK& Registry() const;
    static bool IsLive(ZBSDK_CONTACT_STATE state)
    {
        return state == ZBSDK_CONTACT_DOWN || state == ZBSDK_CONTACT_MOVE;
    }
    static tagPOINT Truncated(float x, float y) { return tagPOINT{static_cast<LONG>(x), static_cast<LONG>(y)}; }
    // The application as a socket client of the SDK, or null.
    static NewTCPHeedraApp* SocketApp(ZBHeedraApp* app);

    const int m_nBoardNumber;
    // The state of the frame as a whole: down at its first contacts, up when it empties.
    ZBSDK_CONTACT_STATE m_eFrameState = ZBSDK_CONTACT_NONE;
    std::map<int, CContactStateData> m_contacts;
    CZENTABoard& m_board;
    CMultiPointCorrection m_correction;
    CBellagonGesture m_bellagonGesture;
    CZentaGestureCoordConverter m_coordConverter;
    struct FilterEntry {
        boost::shared_ptr<CContactFilters> filters;
        unsigned long serial = 0;  // the last list the contact was in
    };
    std::map<int, FilterEntry> m_contactFilters;
    std::list<boost::shared_ptr<CContactFilters>> m_spareContactFilters;
    unsigned long m_dwLastContactsTime = 0;
    CGestureHitTest m_gestureHitTest;
    boost::shared_ptr<CameraFrame> m_pLastCameraFrame;
    mutable CSCriticalSection m_csContacts;
    bool m_bGestureFrameMode = false;
    CSinglePointGestureRecognizer m_singlePointRecognizer;
    boost::shared_ptr<CZentaGesture> m_pZentaGesture;
    // Written by the gesture hit test (gesture thread), read on the data thread.
    std::atomic<bool> m_bGestureHasBegun{false};
    int m_nGestureEventFlags = 0;
    CMultipointMouseAssist m_mouseAssist;
    CDeadZoneFilter m_deadZoneFilter;
    CSmoothingFilter m_smoothingFilter;
    // Feeds the hit test from the gesture thread: made after the stages, stopped first.
    boost::shared_ptr<IPointGestureRecognizer> m_pGestureDetectionLayer;
    std::vector<boost::shared_ptr<CMouseHandlerListItem>> m_mouseHandlers;
    int m_nFirstMousePointerId = 0;
    int m_nMoveFrameCount = 0;
    unsigned long m_nFrameSerial = 0;
    unsigned long m_nFilterSerial = 0;

    // Read at the first list and at each reload.
    RouteSettings m_settings;
    bool m_bSettingsRead = false;
    // Whether any filter is enabled for the model (no filter sets are built otherwise).
    bool m_bFiltersEnabled = false;
    std::atomic<bool> m_bResendWhileSpikeFiltered{false};
    // A full-scale size of 0 was reported once.
    bool m_bFullScaleZeroLogged = false;
    CAtlString m_strPortName;
    std::function<unsigned long()> m_clock;
    // Reused per list so that the road allocates nothing in the steady state (HandleContacts is
    // never re-entered: nothing it calls comes back to the handler).
    Frame m_filterOut;
    std::list<Frame> m_frames;
    CameraFrame m_routeCamera;
    CZBSDKContactList m_multiTouchList, m_sdkList, m_gestureList, m_mouseList;
    // The multi-point applications' lists: still to send, left for a later batch, one batch.
    CZBSDKContactList m_pendingList, m_restList, m_batchList;
    // The monitors' list and the socket clients that take it, or the frame's single points.
    CZBSDKContactList m_monitorList;
    std::vector<int> m_monitorListClients, m_monitorPointClients;
};
