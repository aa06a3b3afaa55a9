#pragma once
#include <mutex>
// The entrance of the gesture framework: takes frames of contacts, single contacts, mouse input and
// board gesture events, keeps the claims of each device's contacts between frames, has the model
// run its recognisers over each frame and cleans up the recognisers that ended.
//
// Threads: in multi-input mode producers only queue frames (under the data lock, for one copy) and
// the controller's gesture thread processes them; otherwise everything runs on the caller's thread.
// The gesture thread sleeps while no frame is queued.

#include <atomic>
#include <map>
#include <vector>

#include "CGestureThread.h"
#include "GestureStreams.h"

class CGestureController : public IGestureController, public IGSThreadCallback {
public:
    static constexpr int kMouseDevice = 1000;
    static constexpr int kBoardGestureDevice = 2000;

    CGestureController();
    ~CGestureController() override;
    CGestureController(const CGestureController&) = delete;
    CGestureController& operator=(const CGestureController&) = delete;

    void OnMouseDown(float x, float y) override;
    void OnMouseMove(float x, float y) override;
    void OnMouseUp(float x, float y) override;
    void OnZBMultiPointContact(IGestureInputStream& stream) override;
    void OnZBGestureDown(int type, int x, int y, float angle, float scale) override;
    void OnZBGestureMove(int type, int x, int y, float angle, float scale) override;
    void OnZBGestureUp(int type, int x, int y, float angle, float scale) override;
    IGestureInputStream& GetCurrentInputStream() override;
    void SetMultiInputMode(bool on) override;
    void RemoveRedundantFrames(bool on) override { m_removeRedundantFrames = on; }
    void CombineInputFromMultipleDevices(bool on) override { m_combineDevices = on; }
    // Waits for a recogniser update under way: the old model is not called once this returns.
    void SetGestureModel(IGestureModel* model) override;
    void EndAllExistingGesture() override;
    void SetPostProcessVelocityTimeInterval(int ms) override;

    void OnZBXYDown(float x, float y, int device);
    void OnZBXYMove(float x, float y, int device);
    void OnZBXYUp(float x, float y, int device);

    IGestureModel* GetGestureModel() const { return m_model.load(); }
    IGestureObject* GetClaimingObject() const { return m_claimingObject; }
    bool IsThreadStarted() const { return m_thread.IsStarted(); }
    // Gesture thread steps so far (idle wake-ups measure).
    uint64_t ThreadEventCount() const { return m_thread.EventCount(); }
    // One step of the gesture thread: processes the queued frames; returns false (every queued
    // frame wakes the thread).
    bool OnGSThreadEvent() override;

    // Board gesture type for an event type: 0 drag, 1 zoom, 2 rotate, 3 swipe, else -1.
    static void SetupZBSDKGestureData(CGestureInputStream& stream, int type, int x, int y, float angle,
                                      float scale, GSIDs::GSID state);

private:
    using LockList = std::vector<CGestureInputStream::ContactLock>;

    void OnSingleContact(float x, float y, int device, bool present);
    void ProcessPointInputStream(CGestureInputStream& stream, bool cleanup);
    CGestureInputStream& DeviceStream(int device);
    // Restores the claims of contacts that continue; lists the others as new.
    static void OnLockContactsBegin(std::vector<CGSContact>& contacts, std::vector<CGSContact*>& newContacts,
                                    LockList& locks);
    static void OnLockContactsEnd(const std::vector<CGSContact*>& newContacts, LockList& locks);
    static bool IsRedundant(const CGestureInputStream& frame, const CGestureInputStream& before);
    void RedirectToClaimingObject(int type, int x, int y, float angle, float scale, GSIDs::GSID state);

    // Set under m_updateLock; read by the producers without it.
    std::atomic<IGestureModel*> m_model{nullptr};
    IGestureObject* m_claimingObject = nullptr;
    bool m_multiInputMode = false;
    CGestureThread m_thread;
    CGSMutex m_dataLock;  // guards m_pending and m_deviceStreams
    // Serialises the model's recogniser updates: frames on the gesture thread, board gestures on
    // the caller's.
    std::recursive_mutex m_updateLock;
    CGestureInputStream m_currentStream;
    std::vector<CGestureInputStream> m_pending;
    std::vector<CGestureInputStream> m_deviceStreams;
    std::map<int32_t, LockList> m_lockLists;  // gesture thread (or caller) only
    bool m_removeRedundantFrames = false;
    bool m_combineDevices = false;
    bool m_mousePressed = false;
};
