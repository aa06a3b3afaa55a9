#pragma once
// The recogniser of one gesture object: decides frame by frame which contacts belong to the object,
// keeps the last three frames and a history of frames, drives the object's gestures, selects one
// gesture in single gesture mode, hands released gestures to the post-processor and reports to
// the object and the model.
//
// Threads: UpdateState, RedirectGestures and OnCleanup run on the thread that feeds the controller.
// While the recogniser is in post-processing, the post-processor's thread advances its gestures
// and notifies under the post-processor's list lock; leaving the list (new contacts, Reset,
// destruction) takes that lock.

#include <atomic>
#include <deque>
#include <vector>

#include "CSingleGestureSelector.h"
#include "GestureStreams.h"

class CStateInfo : public IStateInfo {
public:
    CStateInfo(IGestureRecognizer* recognizer, IGSContactState* current, IGSContactState* previous,
               const std::deque<IGSContactState*>& history, int32_t time, bool isEqual,
               IGestureOutputStream* stream);

    IGestureRecognizer* GetRecognizer() const override { return m_recognizer; }
    IGSContactState* GetCur() const override { return m_current; }
    IGSContactState* GetPrev() const override { return m_previous; }
    const std::deque<IGSContactState*>& GetHistory() const override { return m_history; }
    void SetMovingContactPos(const GSPoint2& position) override { m_movingContactPos = position; }
    GSPoint2 GetMovingContactPos() const override { return m_movingContactPos; }
    int32_t GetTime() const override { return m_time; }
    bool IsEqual() const override { return m_isEqual; }
    IGestureOutputStream* GetGestureStream() const override { return m_stream; }

private:
    IGestureRecognizer* m_recognizer;
    IGSContactState* m_current;
    IGSContactState* m_previous;
    const std::deque<IGSContactState*>& m_history;
    int32_t m_time;
    bool m_isEqual;
    IGestureOutputStream* m_stream;
    GSPoint2 m_movingContactPos;
};

class CGestureRecognizer : public IGestureRecognizer {
public:
    explicit CGestureRecognizer(IGestureObject* object);
    CGestureRecognizer(const CGestureRecognizer&) = delete;
    CGestureRecognizer& operator=(const CGestureRecognizer&) = delete;

    int GetID() const override { return m_id; }
    IGestureObject* GetObject() const override { return m_object; }
    IGesture* AddBaseGesture(BaseGestureType type) override;
    IGesture* AddCustomGesture(IGesture* gesture) override;
    IGesture* RemoveGesture(int id) override;
    void RemoveAllGestures() override;
    const IGestureOutputStream& UpdateState(IGestureInputStream& stream) override;
    void SetEnable(bool enable) override { m_enabled = enable; }
    void SetContactLock(ContactLock lock) override { m_contactLock = lock; }
    ContactLock GetContactLock() const { return m_contactLock; }
    void SetContactHitTest(HitTest mode) override { m_hitTest = mode; }
    HitTest GetContactHitTest() const { return m_hitTest; }
    void AcceptAllContacts(bool accept) override { m_acceptAll = accept; }
    void SetObjectNotify(bool notify) override { m_objectNotify = notify; }
    void SetSingleGestureMode(bool on) override { m_singleGestureMode = on; }
    bool IsSingleGestureMode() const override { return m_singleGestureMode; }
    void ResetNonSelectedGesturesInSingleMode(bool on) override { m_resetNonSelected = on; }
    bool IsEqualToObjectRecognizer(IGestureObject* object) override;
    void Release() override;
    void Retain() override { m_references.fetch_add(1); }
    void Reset() override;
    void SetThresholdRange(int id, float threshold, float limit) override;

    CGestureOutputStream& GetStream() { return m_stream; }
    GSID GetState() const { return m_state.load(); }
    void SetState(GSID state) { m_state = state; }
    IGesture* GetSelectedGesture() const { return m_selected; }
    const CSingleGestureSelector& GetSelector() const { return m_selector; }
    size_t GetHistorySize() const { return m_history.size(); }

    bool EnableSingleGestureSelection() const;
    bool TestIfAllContactsLockedByThisRecognizer(const CGestureInputStream& stream) const;
    // Notifies the object (when object notify is on) and, with `listener`, the model.
    void NotifyObect(bool listener);
    // After the frame in which the recogniser ended; with `postProcess`, gestures with pending
    // inertia move on in the post-processor.
    void OnCleanup(bool postProcess);
    // Passes a board gesture event through.
    void RedirectGestures(IGestureInputStream& stream);

private:
    ~CGestureRecognizer() override;

    bool ProcessContacts(CGestureInputStream& stream);
    bool HitTestContact(const CGSContact& contact, bool& contentTestPending) const;
    int DetectCurrentState();
    int ProcessPointGestures(CGestureInputStream& stream, int index);
    void ProcessSingleGesture(IGesture* gesture, CStateInfo& info, int& count);
    bool FindSingletonGesture(CStateInfo& info);
    void ResetNonSelectedGestures(int id);
    void FreeContactsIfNoGesturesDetected(int result, CGestureInputStream& stream);
    void ResetRecognizerState();
    CGSContactState& Frame(int index) { return m_frames[static_cast<size_t>(index)]; }
    void GesturesAdded();

    std::atomic<int32_t> m_references{1};
    const int32_t m_id;
    IGestureObject* const m_object;
    // Read by the post-processor's thread too.
    std::atomic<IGestureEventListener*> m_listener{nullptr};
    std::atomic<GSID> m_state{GSID_IDLE};
    CGSContactState m_frames[3];
    int32_t m_currentFrame = 0;
    std::deque<IGSContactState*> m_history;  // owned clones, oldest first
    CGestureOutputStream m_stream;
    bool m_enabled = true;
    bool m_acceptAll = false;
    HitTest m_hitTest = HIT_TEST_CONTENT_ON_START;
    bool m_objectNotify = true;
    ContactLock m_contactLock = CONTACT_LOCK_FRAME;
    std::vector<IGSContact::ID> m_lockedIds;
    bool m_redirectActive = false;
    IGesture* m_selected = nullptr;
    GSPoint2 m_selectionCentre;
    int32_t m_selectionCount = 0;
    bool m_singleGestureMode = false;
    bool m_resetNonSelected = false;
    CSingleGestureSelector m_selector;
};
