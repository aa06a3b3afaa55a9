#pragma once
// The gesture chain's routing stage. At each gesture begin it decides where the gesture goes: to
// an application registered with the SDK (as SDK gesture events, or as SDK contacts for pointer
// gestures) or down the chain to the mouse; moves and ends follow that decision until the next
// begin. Chain gesture types become SDK gesture types here.
//
// Threads: called from the board's data thread (single-point recogniser, camera front end) and
// from the gesture framework's thread (detection layer); the callers never interleave gestures of
// one board, so the stage has no lock of its own. Registry look-ups and SDK sends run under the
// SDK registry lock, which is released before an event goes to the next stage. The contact index
// (set by the data thread) and the routing (read by the SDK server) are atomic.

#include <atomic>

#include "CZBSDKWnd.h"
#include "CZentaGestureStage.h"
#include "WinGeometry.h"
#include "ZBSDKEnums.h"
#include "ZBSDKTypes.h"

class CZBSDKContactList;
class IBoardPropertiesAndCallbacks;
class NewTCPHeedraApp;

// Told when a gesture begins and ends (the multi-point contact handler).
class IGestureStateCallbacks {
public:
    virtual ~IGestureStateCallbacks() {}
    virtual void SetGestureHasBegun(bool begun) = 0;
};

class CGestureHitTest : public IZentaGesture {
public:
    // Where the current gesture goes (the window's gesture-event flags): 0 and 2 the desktop,
    // 1 and 3 the SDK.
    static constexpr int kRouteDesktop = ZB_GEF_DEFAULT;
    static constexpr int kRouteSdk = ZB_GEF_SEND_THROUGH_SDK;
    static constexpr int kRouteDesktopToo = ZB_GEF_SEND_THROUGH_OS;
    static constexpr int kRouteSdkAll = ZB_GEF_SEND_ALL_THROUGH_SDK;

    CGestureHitTest() = default;

    // Stores the four (none owned); the routing becomes the desktop.
    void Initialize(IZentaGesture* next, int board, IBoardPropertiesAndCallbacks* props,
                    IGestureStateCallbacks* callbacks);
    // The contact index that the next gesture begin takes as its pointer.
    void SetContactIndex(int index) { m_nContactIndex = index; }
    // The routing of the current gesture.
    int GetGestureEventFlag() const { return m_nRouting; }

    // Begin tests and routes; move and end follow the begin's routing. 1 when the event went to
    // the SDK or nowhere, else the next stage's result.
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    int GestureEnd(_GESTURE_EVENT& event) override;
    // Sent to the SDK target when the current gesture goes there; never passed on. Always 1.
    int GestureBeginEx(_GESTURE_EVENT_EX& event) override;
    int GestureMoveEx(_GESTURE_EVENT_EX& event) override;
    int GestureEndEx(_GESTURE_EVENT_EX& event) override;
    // Handed to the next stage.
    void SetThresholds(float threshold) override;

    // One pointer position as an SDK contact to the target window's socket-SDK application.
    // The caller holds the registry lock.
    void SendContactThroughTheSdk(float x, float y, ZBSDK_CONTACT_STATE state);
    // The list as one multi-point contact event to the application of its first contact's window.
    void SendContactsToMultiTouchSDKApps(CZBSDKContactList& list);
    // Each contact as a projected contact to its socket-SDK window.
    void SendContactsToSDKApps(CZBSDKContactList& list);

    // Classification of chain gesture types.
    static bool IsPointGesture(int type);
    static bool IsScaleGesture(int type);
    static bool IsRotateGesture(int type);
    static bool IsEraserGesture(int type);
    static bool IsGestureSupportedByZBSDK(int type);
    static bool IsAdditionalGestureSupportedByZBSDK(int type);
    // The SDK gesture type of a chain type (0 for pans and unknown types).
    static int GestureTypeToZBSDKGestureType(int type);

private:
    enum class Phase { Begin, Move, End };
    struct SdkGestureValues;

    // A blob swipe on the boards that erase with it travels as a pointer gesture; true when it
    // was changed.
    bool ApplyEraserType(_GESTURE_EVENT& event);
    bool ErasesWithBlobSwipe();
    // Sets the routing and target window for a begin at the screen point.
    void TestSdkGesture(int type, tagPOINT screen);
    void TestPointerGesture(tagPOINT screen);
    // The begin, move or end sent to the SDK target; 1.
    int SendToSdk(_GESTURE_EVENT& event, Phase phase);
    // To the next stage with an empty pointer id filled; 1 without a next stage.
    int PassOn(_GESTURE_EVENT& event, Phase phase);
    int MoveOrEnd(_GESTURE_EVENT& event, Phase phase);
    int SendEx(_GESTURE_EVENT_EX& event, Phase phase);
    bool RoutesToSdk() const { return m_nRouting == kRouteSdk || m_nRouting == kRouteSdkAll; }
    int PointerId() const;
    // The socket-SDK application that registered the target window; the caller holds the
    // registry lock.
    NewTCPHeedraApp* TargetApp() const;

    IZentaGesture* m_pNext = nullptr;
    int m_nBoard = 0;
    std::atomic<int> m_nRouting{kRouteDesktop};
    CZBSDKWnd m_TargetWnd;
    IBoardPropertiesAndCallbacks* m_pBoard = nullptr;
    std::atomic<int> m_nContactIndex{1};
    int m_nPointerIndex = 1;
    IGestureStateCallbacks* m_pCallbacks = nullptr;
};
