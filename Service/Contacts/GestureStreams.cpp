#include "GestureStreams.h"

#include <algorithm>

#include "CGestureRecognizer.h"

CGestureInputStream::CGestureInputStream(const CGestureInputStream& other) { CopyFrom(other); }

CGestureInputStream& CGestureInputStream::operator=(const CGestureInputStream& other)
{
    if (this != &other) {
        ReleaseEndedRecognizers();
        CopyFrom(other);
    }
    return *this;
}

void CGestureInputStream::CopyFrom(const CGestureInputStream& other)
{
    deviceId = other.deviceId;
    contacts = other.contacts;
    boardGestureType = other.boardGestureType;
    boardGestureState = other.boardGestureState;
    angle = other.angle;
    scale = other.scale;
    position = other.position;
    locks = other.locks;
    endedRecognizers = other.endedRecognizers;
    controller = other.controller;
    claimingObject = other.claimingObject;
    boardGesture = other.boardGesture;
    for (CGestureRecognizer* recognizer : endedRecognizers)
        recognizer->Retain();
}

CGestureInputStream::~CGestureInputStream() { ReleaseEndedRecognizers(); }

void CGestureInputStream::ReleaseEndedRecognizers()
{
    std::vector<CGestureRecognizer*> ended;
    ended.swap(endedRecognizers);
    for (CGestureRecognizer* recognizer : ended)
        recognizer->Release();
}

void CGestureInputStream::Reset(unsigned count)
{
    deviceId = -1;
    contacts.clear();
    if (count != 0)
        contacts.reserve(count);
}

void CGestureInputStream::AddContact(const IGSContact::Data& data)
{
    if (data.pointerId == -1 || data.deviceId == -1)
        return;
    if (deviceId != -1 && deviceId != data.deviceId)
        return;
    deviceId = data.deviceId;
    if (data.state < 1 || data.state > 3)
        return;
    CGSContact contact;
    contact.x = data.x;
    contact.y = data.y;
    contact.z = data.spare[0];
    contact.w = data.spare[1];
    contact.contactId = IGSContact::ID(data.pointerId, data.deviceId);
    contact.state = data.state;
    contact.time = data.time;
    contact.flags = data.additionalFlags;
    contacts.push_back(contact);
}

IGesture* CGestureOutputStream::operator[](int id) const
{
    if (!m_enabled)
        return nullptr;
    IGesture* gesture = Find(id);
    if (gesture == nullptr || gesture->GetProperties()->GetRecognizedState() == GSIDs::GSID_IDLE)
        return nullptr;
    return gesture;
}

void CGestureOutputStream::Add(IGesture* gesture, bool owned)
{
    const int id = gesture->GetProperties()->GetID();
    m_map.emplace(id, gesture);
    m_list.push_back({gesture, owned});
    Sort();
}

IGesture* CGestureOutputStream::Remove(int id)
{
    const auto found = m_map.find(id);
    if (found == m_map.end())
        return nullptr;
    IGesture* mapped = found->second;
    m_map.erase(found);
    const auto entry = std::find_if(m_list.begin(), m_list.end(), [id](const CGestureProperties::GesturePtr& p) {
        return p.gesture->GetProperties()->GetID() == id;
    });
    if (entry != m_list.end()) {
        const CGestureProperties::GesturePtr removed = *entry;
        m_list.erase(entry);
        if (removed.owned)
            delete removed.gesture;
    }
    Sort();
    return mapped;
}

IGesture* CGestureOutputStream::Find(int id) const
{
    const auto found = m_map.find(id);
    return found == m_map.end() ? nullptr : found->second;
}

void CGestureOutputStream::ResetAllGesturesToIdle(bool force)
{
    m_enabled = true;
    m_callerId = CALLER_NONE;
    for (const CGestureProperties::GesturePtr& entry : m_list) {
        CGestureProperties* properties = entry.gesture->GetProperties();
        properties->UseStreamAvgCenter(true);
        if (force || properties->GetRecognizedState() != GSIDs::GSID_POST_PROCESS)
            properties->SetRecognizedState(GSIDs::GSID_IDLE);
    }
}

bool CGestureOutputStream::ActivatePostProcess()
{
    bool switched = false;
    for (const CGestureProperties::GesturePtr& entry : m_list) {
        CGestureProperties* properties = entry.gesture->GetProperties();
        if (properties->IsPostProcessPending()) {
            properties->SetPostProcessPending(false);
            properties->SetRecognizedState(GSIDs::GSID_POST_PROCESS);
            switched = true;
        }
    }
    return switched;
}

void CGestureOutputStream::Release()
{
    for (const CGestureProperties::GesturePtr& entry : m_list) {
        if (entry.owned)
            delete entry.gesture;
    }
    m_list.clear();
    m_map.clear();
}

void CGestureOutputStream::Sort() { std::stable_sort(m_list.begin(), m_list.end(), CGestureProperties::CmpOrder); }
