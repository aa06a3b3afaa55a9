#include "CGestureController.h"

#include <mutex>

#include "CGSPostProcessor.h"
#include "CGestureRecognizer.h"
#include "CZBSDKContactList.h"
#include "WinTime.h"

namespace {

std::mutex& ControllerCountLock()
{
    static std::mutex lock;
    return lock;
}

int gs_ctrl_counder_G = 0;  // guarded by ControllerCountLock()

// A contact made by the controller itself (single contact, mouse, board gesture event).
CGSContact MadeContact(float x, float y, int device)
{
    CGSContact contact;
    contact.x = x;
    contact.y = y;
    contact.contactId = IGSContact::ID(0, device);
    contact.time = GetTickCount();
    return contact;
}

}  // namespace

IGestureController* IGestureController::Create() { return new CGestureController(); }

void IGestureController::ConvertZBSDKContactListToInputStream(const CZBSDKContactList& list,
                                                              IGestureInputStream& stream, int deviceId)
{
    const int count = list.GetCount();
    if (count <= 0)
        return;
    stream.Reset(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        CZBSDKWnd window;
        ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_NONE;
        unsigned long time = 0;
        IGSContact::Data data;
        float* m = data.measures;
        contact.GetContactData(window, state, time, data.pointerId, data.x, data.y, m[0], m[1], m[2], m[3], m[4],
                               m[5], m[6], m[7]);
        data.time = static_cast<uint32_t>(time);
        // The low 8 bits of a pointer id are its board number.
        data.deviceId = deviceId == -1 ? data.pointerId & 0xFF : deviceId;
        if (state >= ZBSDK_CONTACT_DOWN && state <= ZBSDK_CONTACT_UP)
            data.state = state;
        stream.AddContact(data);
    }
}

CGestureController::CGestureController()
{
    m_currentStream.controller = this;
    CGSPostProcessor::Initialize();
    IGlobalThresholdMap::Get();
    std::lock_guard<std::mutex> guard(ControllerCountLock());
    ++gs_ctrl_counder_G;
}

CGestureController::~CGestureController()
{
    m_thread.Release();
    std::lock_guard<std::mutex> guard(ControllerCountLock());
    if (--gs_ctrl_counder_G == 0) {
        CGSPostProcessor::Release();
        CGlobalThresholdMap::Release();
    }
}

void CGestureController::SetMultiInputMode(bool on)
{
    m_multiInputMode = on;
    if (on && !m_thread.IsStarted())
        m_thread.InitializeThread(this, 1);
}

void CGestureController::SetPostProcessVelocityTimeInterval(int ms)
{
    if (CGSPostProcessor* postProcessor = CGSPostProcessor::Get())
        postProcessor->SetVelocityTimeInterval(ms);
}

IGestureInputStream& CGestureController::GetCurrentInputStream()
{
    m_currentStream.Reset(0);
    return m_currentStream;
}

CGestureInputStream& CGestureController::DeviceStream(int device)
{
    for (CGestureInputStream& stream : m_deviceStreams) {
        if (stream.deviceId == device)
            return stream;
    }
    m_deviceStreams.emplace_back();
    CGestureInputStream& stream = m_deviceStreams.back();
    stream.deviceId = device;
    stream.controller = this;
    return stream;
}

void CGestureController::OnZBMultiPointContact(IGestureInputStream& input)
{
    if (m_model == nullptr)
        return;
    auto& stream = static_cast<CGestureInputStream&>(input);
    if (!m_multiInputMode) {
        ProcessPointInputStream(stream, true);
        return;
    }
    if (stream.deviceId == -1)
        return;
    {
        std::lock_guard<CGSMutex> guard(m_dataLock);
        CGestureInputStream& latest = DeviceStream(stream.deviceId);
        latest.contacts = stream.contacts;
        m_pending.push_back(latest);
    }
    m_thread.Wake();
}

void CGestureController::OnZBXYDown(float x, float y, int device)
{
    if (m_model)
        OnSingleContact(x, y, device, true);
}

void CGestureController::OnZBXYMove(float x, float y, int device)
{
    if (m_model)
        OnSingleContact(x, y, device, true);
}

void CGestureController::OnZBXYUp(float x, float y, int device)
{
    if (m_model)
        OnSingleContact(x, y, device, false);
}

void CGestureController::OnMouseDown(float x, float y)
{
    if (m_model == nullptr || m_mousePressed)
        return;
    m_mousePressed = true;
    OnSingleContact(x, y, kMouseDevice, true);
}

void CGestureController::OnMouseMove(float x, float y)
{
    if (m_mousePressed)
        OnSingleContact(x, y, kMouseDevice, true);
}

void CGestureController::OnMouseUp(float x, float y)
{
    if (!m_mousePressed)
        return;
    m_mousePressed = false;
    OnSingleContact(x, y, kMouseDevice, false);
}

void CGestureController::OnSingleContact(float x, float y, int device, bool present)
{
    if (!m_multiInputMode)
        return;
    {
        std::lock_guard<CGSMutex> guard(m_dataLock);
        CGestureInputStream& latest = DeviceStream(device);
        latest.contacts.clear();
        if (present)
            latest.contacts.push_back(MadeContact(x, y, device));
        m_pending.push_back(latest);
    }
    m_thread.Wake();
}

void CGestureController::SetupZBSDKGestureData(CGestureInputStream& stream, int type, int x, int y, float angle,
                                               float scale, GSIDs::GSID state)
{
    static const int kBoardTypes[] = {GS_DRAG, GS_ZOOM_OR_SCALE, GS_ROTATE, GS_SWIPE};
    stream.boardGestureType = type >= 0 && type < 4 ? kBoardTypes[type] : -1;
    stream.boardGestureState = state;
    stream.angle = angle;
    stream.scale = scale;
    stream.position = GSPoint2(static_cast<float>(x), static_cast<float>(y));
}

void CGestureController::OnZBGestureDown(int type, int x, int y, float angle, float scale)
{
    std::lock_guard<std::recursive_mutex> update(m_updateLock);
    IGestureModel* model = m_model.load();
    if (model == nullptr)
        return;
    m_claimingObject = nullptr;
    CGestureInputStream stream;
    stream.deviceId = kBoardGestureDevice;
    stream.contacts.push_back(MadeContact(static_cast<float>(x), static_cast<float>(y), kBoardGestureDevice));
    stream.boardGesture = true;
    stream.controller = this;
    SetupZBSDKGestureData(stream, type, x, y, angle, scale, GSIDs::GSID_BEGIN);
    model->OnGestureUpdateRecognizers(stream);
    m_claimingObject = stream.claimingObject;
    if (m_claimingObject)
        static_cast<CGestureRecognizer*>(IGestureRecognizer::Get(m_claimingObject))->RedirectGestures(stream);
}

void CGestureController::RedirectToClaimingObject(int type, int x, int y, float angle, float scale,
                                                  GSIDs::GSID state)
{
    std::lock_guard<std::recursive_mutex> update(m_updateLock);
    if (m_model == nullptr || m_claimingObject == nullptr)
        return;
    CGestureInputStream stream;
    stream.deviceId = kBoardGestureDevice;
    stream.controller = this;
    SetupZBSDKGestureData(stream, type, x, y, angle, scale, state);
    static_cast<CGestureRecognizer*>(IGestureRecognizer::Get(m_claimingObject))->RedirectGestures(stream);
}

void CGestureController::OnZBGestureMove(int type, int x, int y, float angle, float scale)
{
    RedirectToClaimingObject(type, x, y, angle, scale, GSIDs::GSID_MOVE);
}

void CGestureController::OnZBGestureUp(int type, int x, int y, float angle, float scale)
{
    RedirectToClaimingObject(type, x, y, angle, scale, GSIDs::GSID_END);
}

void CGestureController::EndAllExistingGesture()
{
    {
        std::lock_guard<CGSMutex> guard(m_dataLock);
        m_pending.clear();
    }
    ProcessPointInputStream(static_cast<CGestureInputStream&>(GetCurrentInputStream()), true);
}

void CGestureController::SetGestureModel(IGestureModel* model)
{
    std::lock_guard<std::recursive_mutex> update(m_updateLock);
    m_model = model;
}

void CGestureController::ProcessPointInputStream(CGestureInputStream& stream, bool cleanup)
{
    std::lock_guard<std::recursive_mutex> update(m_updateLock);
    IGestureModel* model = m_model.load();
    if (model == nullptr)
        return;
    LockList& locks = m_lockLists[stream.deviceId];
    std::vector<CGSContact*> newContacts;
    OnLockContactsBegin(stream.contacts, newContacts, locks);
    stream.locks = &locks;
    model->OnGestureUpdateRecognizers(stream);
    for (CGestureRecognizer* recognizer : stream.endedRecognizers)
        recognizer->OnCleanup(cleanup);
    stream.ReleaseEndedRecognizers();
    OnLockContactsEnd(newContacts, locks);
}

void CGestureController::OnLockContactsBegin(std::vector<CGSContact>& contacts,
                                             std::vector<CGSContact*>& newContacts, LockList& locks)
{
    LockList kept;
    for (CGSContact& contact : contacts) {
        if (!contact.contactId.IsSet())
            continue;
        const CGestureInputStream::ContactLock* record = nullptr;
        for (const CGestureInputStream::ContactLock& lock : locks) {
            if (lock.pointerId == contact.contactId.pointerId && lock.deviceId == contact.contactId.deviceId) {
                record = &lock;
                break;
            }
        }
        if (record && contact.state != 1) {
            contact.lockOwner = record->owner;
            kept.push_back(*record);
        } else {
            newContacts.push_back(&contact);
        }
    }
    locks.swap(kept);
}

void CGestureController::OnLockContactsEnd(const std::vector<CGSContact*>& newContacts, LockList& locks)
{
    for (const CGSContact* contact : newContacts) {
        if (contact->lockOwner != -1)
            locks.push_back({contact->contactId.pointerId, contact->contactId.deviceId, contact->lockOwner});
    }
}

bool CGestureController::IsRedundant(const CGestureInputStream& frame, const CGestureInputStream& before)
{
    if (frame.contacts.size() != before.contacts.size())
        return false;
    for (size_t i = 0; i < frame.contacts.size(); ++i) {
        const CGSContact& contact = frame.contacts[i];
        const CGSContact& earlier = before.contacts[i];
        if (contact.contactId.pointerId != earlier.contactId.pointerId ||
            contact.contactId.deviceId != earlier.contactId.deviceId || contact.state == 1 || contact.state == 3)
            return false;
    }
    return true;
}

bool CGestureController::OnGSThreadEvent()
{
    if (!m_multiInputMode)
        return false;
    std::vector<CGestureInputStream> pending;
    std::vector<CGestureInputStream> devices;
    {
        std::lock_guard<CGSMutex> guard(m_dataLock);
        pending.swap(m_pending);
        if (m_combineDevices)
            devices = m_deviceStreams;
    }
    if (pending.empty())
        return false;
    if (m_combineDevices) {
        for (CGestureInputStream& frame : pending) {
            for (const CGestureInputStream& device : devices) {
                if (device.deviceId != frame.deviceId)
                    frame.contacts.insert(frame.contacts.end(), device.contacts.begin(), device.contacts.end());
            }
        }
    }
    for (size_t k = 0; k < pending.size(); ++k) {
        if (m_removeRedundantFrames && k > 0 && IsRedundant(pending[k], pending[k - 1]))
            continue;
        ProcessPointInputStream(pending[k], true);
    }
    return false;
}
