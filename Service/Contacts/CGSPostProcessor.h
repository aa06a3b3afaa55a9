#pragma once
// The process-wide post-processor: moves released gestures on with their decaying release velocity
// every millisecond, reports each step through the recogniser's output stream, and lets a
// recogniser go when nothing moves any more or new contacts arrive.
//
// Threads: its own thread advances and notifies the listed recognisers while holding the list
// lock, so a recogniser that left the list (RemoveRecognizer, ForgetRecognizer, both taking the
// lock) is never touched again. Listeners notified from that thread must not reset or destroy
// recognisers (the lock is not recursive). Idle (empty list) the thread sleeps.

#include <deque>
#include <functional>
#include <vector>

#include "CGestureThread.h"
#include "GestureInterfaces.h"

class CGestureRecognizer;

class CGSPostProcessor : public IGSThreadCallback {
public:
    // Makes the instance and starts its thread, unless it exists.
    static void Initialize();
    // The instance, or null.
    static CGSPostProcessor* Get();
    // Stops the thread and destroys the instance.
    static void Release();

    // How far back the release velocity is measured (default 20 ms).
    void SetVelocityTimeInterval(int ms);
    // Release velocity of `gesture` from the recogniser's history of frames (oldest first).
    void CalculateVelocity(IGesture* gesture, const std::deque<IGSContactState*>& history);
    // Lists a recogniser whose gestures are in GSID_POST_PROCESS.
    void AddRecognizer(CGestureRecognizer* recognizer);
    // Unlists it (taking the list lock when `lock`); when it was listed, reports
    // GSID_POST_PROCESS_END and sets it and its gestures idle.
    void RemoveRecognizer(CGestureRecognizer* recognizer, bool lock);
    // Unlists it without a report (the recogniser is being destroyed).
    void ForgetRecognizer(CGestureRecognizer* recognizer);
    bool IsListed(const CGestureRecognizer* recognizer);
    // Runs `step` while the post-processor's thread cannot touch any listed recogniser.
    void RunUnderListLock(const std::function<void()>& step);
    // Advances one gesture by dt ms; whether it moved.
    bool UpdateGesture(IGesture* gesture, float dt);
    // One tick; whether recognisers remain listed.
    bool OnGSThreadEvent() override;
    // Thread steps so far (idle wake-ups measure).
    uint64_t EventCount() const { return m_thread.EventCount(); }

private:
    CGSPostProcessor() = default;
    ~CGSPostProcessor() override = default;
    // Erases the entry; whether it was listed. Under the list lock.
    bool Unlist(CGestureRecognizer* recognizer);
    void ReportEnd(CGestureRecognizer* recognizer);

    CGestureThread m_thread;
    CGSTimer m_timer;                               // guarded by m_listLock
    CGSMutex m_listLock;                            // guards m_recognizers and m_timer
    std::vector<CGestureRecognizer*> m_recognizers;  // no reference held
    std::atomic<int32_t> m_velocityTimeInterval{20};
};
