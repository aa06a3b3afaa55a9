#include "CGestureRecognizer.h"

#include <algorithm>
#include <iterator>

#include "CGSPostProcessor.h"
#include "CGestureController.h"

namespace {

std::atomic<int32_t> gesture_recognizer_id_counter_G{0};
std::atomic<int32_t> gesture_id_counter_G{13};

// Base gesture types in processing order; a type's order key is its position here.
const int kProcessingOrder[] = {GS_SWIPE, GS_TAP, GS_TWO_TAP, GS_TAP_HOLD, GS_SHAKE, GS_DRAG,
                                GS_CLONE, GS_ZOOM_OR_SCALE, GS_ROTATE, GS_MARQUEE_SELECT, 10, 11};

int OrderKey(int type)
{
    const auto found = std::find(std::begin(kProcessingOrder), std::end(kProcessingOrder), type);
    return found == std::end(kProcessingOrder) ? -1 : static_cast<int>(found - std::begin(kProcessingOrder));
}

}  // namespace

CStateInfo::CStateInfo(IGestureRecognizer* recognizer, IGSContactState* current, IGSContactState* previous,
                       const std::deque<IGSContactState*>& history, int32_t time, bool isEqual,
                       IGestureOutputStream* stream)
    : m_recognizer(recognizer), m_current(current), m_previous(previous), m_history(history), m_time(time),
      m_isEqual(isEqual), m_stream(stream)
{
    const GSPoint2& average = current->GetBounds()->average;
    m_movingContactPos = GSPoint2(average.x, average.y);
}

IGestureRecognizer* IGestureRecognizer::Get(IGestureObject* object)
{
    if (object == nullptr)
        return nullptr;
    IGestureRecognizer* recognizer = object->m_recognizer.load(std::memory_order_acquire);
    if (recognizer)
        return recognizer;
    IGestureRecognizer* made = new CGestureRecognizer(object);
    if (object->m_recognizer.compare_exchange_strong(recognizer, made, std::memory_order_acq_rel))
        return made;
    made->Release();  // another thread was first
    return recognizer;
}

void IGestureObject::ReleaseRecognizer()
{
    IGestureRecognizer* recognizer = m_recognizer.exchange(nullptr);
    if (!recognizer)
        return;
    if (CGSPostProcessor* postProcessor = CGSPostProcessor::Get())
        postProcessor->ForgetRecognizer(static_cast<CGestureRecognizer*>(recognizer));
    recognizer->Release();
}

IGestureObject::~IGestureObject()
{
    ReleaseRecognizer();
}

CGestureRecognizer::CGestureRecognizer(IGestureObject* object)
    : m_id(gesture_recognizer_id_counter_G.fetch_add(1)), m_object(object)
{
    m_stream.SetObject(object);
}

CGestureRecognizer::~CGestureRecognizer()
{
    if (CGSPostProcessor* postProcessor = CGSPostProcessor::Get())
        postProcessor->ForgetRecognizer(this);
    ResetRecognizerState();
    m_stream.Release();
}

void CGestureRecognizer::Release()
{
    if (m_references.fetch_sub(1) == 1)
        delete this;
}

bool CGestureRecognizer::IsEqualToObjectRecognizer(IGestureObject* object)
{
    if (object == nullptr)
        return false;
    return Get(object)->GetID() == m_id;
}

void CGestureRecognizer::GesturesAdded() { m_selector.InitializeThresholdMap(m_stream); }

IGesture* CGestureRecognizer::AddBaseGesture(BaseGestureType type)
{
    const int order = OrderKey(type);
    if (type < 0 || order == -1 || !m_stream.CanAddBaseType(type))
        return nullptr;
    IGesture* gesture = CreateBaseGesture(type);
    if (gesture == nullptr)
        return nullptr;
    gesture->GetProperties()->SetID(type);
    gesture->GetProperties()->SetOrder(order);
    m_stream.Add(gesture, true);
    GesturesAdded();
    return gesture;
}

IGesture* CGestureRecognizer::AddCustomGesture(IGesture* gesture)
{
    if (gesture == nullptr || gesture->GetProperties() == nullptr)
        return gesture;
    const int id = gesture_id_counter_G.fetch_add(1);
    gesture->GetProperties()->SetID(id);
    gesture->GetProperties()->SetOrder(id);
    m_stream.Add(gesture, false);
    GesturesAdded();
    return gesture;
}

IGesture* CGestureRecognizer::RemoveGesture(int id)
{
    // A removed gesture is no longer the selected one.
    if (m_selected && m_selected->GetProperties()->GetID() == id)
        m_selected = nullptr;
    IGesture* removed = m_stream.Remove(id);
    GesturesAdded();
    return removed;
}

void CGestureRecognizer::RemoveAllGestures()
{
    m_selected = nullptr;
    m_stream.Release();
}

void CGestureRecognizer::SetThresholdRange(int id, float threshold, float limit)
{
    IGlobalThresholdMap::Get()->SetGestureThreshold(id, {threshold, limit});
}

void CGestureRecognizer::Reset()
{
    if (CGSPostProcessor* postProcessor = CGSPostProcessor::Get())
        postProcessor->RemoveRecognizer(this, true);
    for (const CGestureProperties::GesturePtr& entry : m_stream.GetGestureList()) {
        entry.gesture->GetProperties()->SetRecognizedState(GSID_IDLE);
        entry.gesture->GetProperties()->SetData(GSPoint2());
    }
    ResetRecognizerState();
}

void CGestureRecognizer::ResetRecognizerState()
{
    m_state = GSID_IDLE;
    for (CGSContactState& frame : m_frames)
        frame.Clear();
    m_currentFrame = 0;
    for (IGSContactState* frame : m_history)
        delete frame;
    m_history.clear();
    m_selected = nullptr;
    m_selectionCentre = GSPoint2();
    m_selectionCount = 0;
    m_lockedIds.clear();
}

bool CGestureRecognizer::EnableSingleGestureSelection() const
{
    return m_singleGestureMode && m_selected == nullptr && m_state != GSID_END;
}

bool CGestureRecognizer::TestIfAllContactsLockedByThisRecognizer(const CGestureInputStream& stream) const
{
    for (const CGSContact& contact : stream.contacts) {
        const bool locked = std::any_of(m_lockedIds.begin(), m_lockedIds.end(),
                                        [&](const IGSContact::ID& id) { return id.Matches(contact.contactId); });
        if (locked && contact.lockOwner != -1 && contact.lockOwner != m_id)
            return false;
    }
    return true;
}

void CGestureRecognizer::NotifyObect(bool listener)
{
    if (m_objectNotify && m_object)
        m_object->OnGestureRecognizerEvent(m_stream);
    IGestureEventListener* model = m_listener.load();
    if (listener && model)
        model->OnGestureRecognizerEvent(m_stream);
}

const IGestureOutputStream& CGestureRecognizer::UpdateState(IGestureInputStream& input)
{
    // Every input stream is made by the controller.
    auto& stream = static_cast<CGestureInputStream&>(input);
    m_listener = stream.controller ? stream.controller->GetGestureModel() : nullptr;
    CGSPostProcessor* postProcessor = CGSPostProcessor::Get();
    if (m_state == GSID_POST_PROCESS && postProcessor)
        postProcessor->RunUnderListLock([this] { m_stream.ResetAllGesturesToIdle(false); });
    else
        m_stream.ResetAllGesturesToIdle(false);
    if (m_object == nullptr || !m_enabled || m_redirectActive)
        return m_stream;

    if (stream.boardGesture) {
        if (m_state == GSID_IDLE && stream.claimingObject == nullptr && ProcessContacts(stream) &&
            m_stream.Find(stream.boardGestureType) != nullptr)
            stream.claimingObject = m_object;
        return m_stream;
    }

    if (ProcessContacts(stream) && m_state == GSID_POST_PROCESS) {
        if (postProcessor)
            postProcessor->RemoveRecognizer(this, true);
        m_state = GSID_IDLE;
    }
    int result = 0;
    if (m_state != GSID_POST_PROCESS) {
        const int index = DetectCurrentState();
        if (index == -1)
            return m_stream;
        result = ProcessPointGestures(stream, index);
    }
    if (m_contactLock == CONTACT_LOCK_PERSISTENT)
        FreeContactsIfNoGesturesDetected(result, stream);
    m_currentFrame = (m_currentFrame + 1) % 3;
    return m_stream;
}

bool CGestureRecognizer::HitTestContact(const CGSContact& contact, bool& contentTestPending) const
{
    const GSPoint2 position(contact.x, contact.y);
    if (!m_object->OnGestureHitTestObjectBounds(position))
        return false;
    if (m_hitTest != HIT_TEST_BOUNDS_ONLY && (contentTestPending || m_hitTest == HIT_TEST_CONTENT_ALWAYS)) {
        if (!m_object->OnGestureHitTestObjectContent(position))
            return false;
        contentTestPending = false;
    }
    return true;
}

bool CGestureRecognizer::ProcessContacts(CGestureInputStream& stream)
{
    Frame(m_currentFrame).Clear();
    bool contentTestPending = m_state != GSID_MOVE;
    for (CGSContact& contact : stream.contacts) {
        if (!contact.contactId.IsSet())
            continue;
        bool accepted = false;
        bool claim = false;
        if (contact.lockOwner == m_id) {
            accepted = true;
        } else if (contact.lockOwner == -1 || m_acceptAll) {
            if (m_acceptAll && Frame((m_currentFrame + 2) % 3).FindIndex(contact.contactId) != -1)
                accepted = true;
            else
                accepted = claim = HitTestContact(contact, contentTestPending);
        }
        if (!accepted) {
            if (m_contactLock == CONTACT_LOCK_PERSISTENT && !m_lockedIds.empty() &&
                m_lockedIds.back().Matches(contact.contactId))
                Reset();
            continue;
        }
        if (claim && m_contactLock != CONTACT_LOCK_NONE) {
            contact.lockOwner = m_id;
            if (m_contactLock == CONTACT_LOCK_PERSISTENT)
                m_lockedIds.push_back(contact.contactId);
        }
        if (contact.state != 3)
            Frame(m_currentFrame).AddContact(contact);
    }
    CGSContactState& frame = Frame(m_currentFrame);
    if (frame.GetCount() == 0)
        return false;
    frame.SetupBounds();
    m_history.push_back(frame.Clone());
    return true;
}

int CGestureRecognizer::DetectCurrentState()
{
    if (Frame(m_currentFrame).GetCount() != 0) {
        m_state = m_state != GSID_IDLE ? GSID_MOVE : GSID_BEGIN;
        return m_currentFrame;
    }
    if (m_state == GSID_IDLE)
        return m_currentFrame;
    if (m_state == GSID_END)
        return -1;
    m_state = GSID_END;
    return (m_currentFrame + 2) % 3;
}

int CGestureRecognizer::ProcessPointGestures(CGestureInputStream& stream, int index)
{
    if (m_state == GSID_IDLE)
        return 0;
    CGSContactState& current = Frame(index);
    CGSContactState& previous = Frame((index + 2) % 3);
    int32_t time = 0;
    bool isEqual = false;
    if (m_state != GSID_BEGIN) {
        time = static_cast<int32_t>(current.GetTime() - previous.GetTime());
        isEqual = current.IsEqual(&previous);
    }
    CStateInfo info(this, &current, &previous, m_history, time, isEqual, &m_stream);

    int result = 0;
    GSPoint2 centre;
    if (m_selected) {
        ProcessSingleGesture(m_selected, info, result);
        centre = m_selectionCentre;
    } else {
        const CGestureOutputStream::GestureList& gestures = m_stream.GetGestureList();
        for (size_t i = 0; i < gestures.size() && m_selected == nullptr; ++i)
            ProcessSingleGesture(gestures[i].gesture, info, result);
        const GSPoint2& average = current.GetBounds()->average;
        centre = GSPoint2(average.x, average.y);
    }

    bool selectedNow = false;
    if (EnableSingleGestureSelection()) {
        if (FindSingletonGesture(info)) {
            m_selectionCentre = centre;
            m_selectionCount = current.GetCount();
            selectedNow = true;
        } else if (m_resetNonSelected) {
            result = 0;
            m_stream.SetEnabled(false);
        }
    }

    m_stream.SetCallerID(IGestureOutputStream::CALLER_RECOGNIZER);
    m_stream.SetAvgCenter(centre);
    m_stream.SetMovingContactPos(info.GetMovingContactPos());
    if (result != 0) {
        m_stream.SetStateID(selectedNow ? GSID_SELECTED : m_state.load());
        NotifyObect(false);
    }
    if (m_state == GSID_END) {
        Retain();
        stream.endedRecognizers.push_back(this);
    }
    return result;
}

void CGestureRecognizer::ProcessSingleGesture(IGesture* gesture, CStateInfo& info, int& count)
{
    CGestureProperties* properties = gesture->GetProperties();
    if (!properties->IsEnable() || !m_object->OnGestureTypeEnabled(static_cast<BaseGestureType>(properties->GetID())))
        return;
    switch (m_state) {
    case GSID_MOVE: {
        GSPoint2 move;
        gesture->OnMove(info, move);
        if (EnableSingleGestureSelection())
            m_selector.OnGestureMove(*properties, move, info);
        break;
    }
    case GSID_END: {
        gesture->OnEnd(info);
        CGSPostProcessor* postProcessor = CGSPostProcessor::Get();
        if (postProcessor && properties->IsPostProcessEnable() && properties->IsMoved()) {
            postProcessor->CalculateVelocity(gesture, m_history);
            properties->SetPostProcessPending(true);
        }
        break;
    }
    case GSID_BEGIN:
        properties->SetMoved(false);
        gesture->OnBegin(info);
        break;
    default:
        break;
    }
    if (properties->GetRecognizedState() == GSID_IDLE)
        return;
    ++count;
    if (m_selected == nullptr && properties->IsBlockingState()) {
        m_selected = gesture;
        ResetNonSelectedGestures(properties->GetID());
    }
}

bool CGestureRecognizer::FindSingletonGesture(CStateInfo& info)
{
    if (m_state == GSID_BEGIN) {
        m_selected = nullptr;
        m_selectionCentre = GSPoint2();
        m_selectionCount = 0;
        m_selector.OnBegin(info);
        return false;
    }
    if (m_state != GSID_MOVE)
        return false;
    const int id = m_selector.OnMove(info);
    if (id == -1)
        return false;
    m_selected = m_stream.Find(id);
    ResetNonSelectedGestures(id);
    return true;
}

void CGestureRecognizer::ResetNonSelectedGestures(int id)
{
    if (!m_resetNonSelected)
        return;
    for (const CGestureProperties::GesturePtr& entry : m_stream.GetGestureList()) {
        CGestureProperties* properties = entry.gesture->GetProperties();
        if (properties->GetID() != id) {
            properties->SetRecognizedState(GSID_IDLE);
            properties->SetData(GSPoint2());
        }
    }
    m_selector.ResetThresholdData();
}

void CGestureRecognizer::FreeContactsIfNoGesturesDetected(int result, CGestureInputStream& stream)
{
    if (result != 0)
        return;
    for (CGSContact& contact : stream.contacts) {
        if (contact.lockOwner == m_id)
            contact.lockOwner = -1;
    }
    if (stream.locks == nullptr)
        return;
    for (CGestureInputStream::ContactLock& lock : *stream.locks) {
        if (lock.owner == m_id) {
            lock.pointerId = -1;
            lock.deviceId = -1;
        }
    }
}

void CGestureRecognizer::OnCleanup(bool postProcess)
{
    ResetRecognizerState();
    CGSPostProcessor* postProcessor = CGSPostProcessor::Get();
    if (!postProcess || postProcessor == nullptr || !m_stream.ActivatePostProcess())
        return;
    m_state = GSID_POST_PROCESS;
    m_stream.SetStateID(GSID_POST_PROCESS);
    postProcessor->AddRecognizer(this);
}

void CGestureRecognizer::RedirectGestures(IGestureInputStream& input)
{
    const auto& stream = static_cast<const CGestureInputStream&>(input);
    const GSID state = stream.boardGestureState;
    const int type = stream.boardGestureType;
    m_stream.ResetAllGesturesToIdle(false);
    m_redirectActive = true;
    m_state = state;
    IGesture* gesture = m_stream.Find(type);
    if (gesture == nullptr)
        return;
    CGestureProperties* properties = gesture->GetProperties();
    properties->SetRecognizedState(state);
    properties->UseStreamAvgCenter(false);
    float value = 0;
    if (type == GS_ZOOM_OR_SCALE)
        value = stream.scale;
    else if (type == GS_ROTATE)
        value = -0.017453292f * stream.angle;
    properties->SetData(GSPoint2(value, value));
    m_stream.SetCallerID(IGestureOutputStream::CALLER_REDIRECT);
    m_stream.SetStateID(state);
    m_stream.SetAvgCenter(GSPoint2(stream.position.x, stream.position.y));
    NotifyObect(true);
    if (state == GSID_END) {
        m_state = GSID_IDLE;
        m_redirectActive = false;
    }
}
