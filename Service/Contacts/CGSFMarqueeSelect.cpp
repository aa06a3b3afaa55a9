#include "CGSFMarqueeSelect.h"

#include <vector>

#include "CGestureProperties.h"

void* CGSFMarqueeSelect::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSMarqueeSelect", static_cast<IGSMarqueeSelect*>(this));
}

void CGSFMarqueeSelect::Append(const std::set<int32_t>& keys, std::list<PointWithID>& out)
{
    for (int32_t key : keys) {
        PointWithID record;
        record.point = m_points[key];
        record.id = key;
        out.push_back(record);
    }
}

void CGSFMarqueeSelect::RemovePointFromOnEndMap(int id)
{
    m_onEndMap.erase(id);
    m_beginTimes.erase(id);
    m_points.erase(id);
    m_awaitingBegin.erase(id);
}

void CGSFMarqueeSelect::PointStateChange(int id, int state)
{
    std::set<int32_t>* target = nullptr;
    switch (state) {
    case PS_BEGIN: target = &m_onBeginMap; break;
    case PS_MOVE: target = &m_onMoveMap; break;
    case PS_END: target = &m_onEndMap; break;
    default: return;
    }
    m_onBeginMap.erase(id);
    m_onMoveMap.erase(id);
    m_onEndMap.erase(id);
    target->insert(id);
}

void CGSFMarqueeSelect::StartContact(IStateInfo& info, int index)
{
    const IGSContact* contact = info.GetCur()->GetContact(index);
    const int32_t key = contact->id().pointerId;
    m_beginTimes[key] = static_cast<int32_t>(info.GetCur()->GetTime());
    m_points[key] = contact->point();
    m_awaitingBegin[key] = true;
    m_pathTrackers[key].OnBegin(info, m_lockRadius, index);
}

void CGSFMarqueeSelect::OnBegin(IStateInfo& info)
{
    m_points.clear();
    m_beginTimes.clear();
    m_awaitingBegin.clear();
    m_onMoveMap.clear();
    m_onBeginMap.clear();
    m_onEndMap.clear();
    m_pathTrackers.clear();
    for (int i = 0; i < info.GetCur()->GetCount(); ++i)
        StartContact(info, i);
    GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_IDLE);
    m_beginCount = 0;
}

bool CGSFMarqueeSelect::EndLostPoints(const IGSContactState* frame)
{
    if (static_cast<size_t>(frame->GetCount()) >= m_onMoveMap.size())
        return false;
    std::vector<int32_t> lost;
    for (int32_t key : m_onMoveMap) {
        bool present = false;
        for (int i = 0; i < frame->GetCount() && !present; ++i)
            present = frame->GetContact(i)->id().pointerId == key;
        if (!present)
            lost.push_back(key);
    }
    if (lost.empty())
        return false;
    for (int32_t key : lost)
        PointStateChange(key, PS_END);
    GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
    return true;
}

void CGSFMarqueeSelect::OnMove(IStateInfo& info, GSPoint2&)
{
    const IGSContactState* frame = info.GetCur();
    if (EndLostPoints(frame))
        return;
    bool began = false;
    bool moved = false;
    const int count = frame->GetCount();
    for (int i = 0; i < count; ++i) {
        const IGSContact* contact = frame->GetContact(i);
        const int32_t key = contact->id().pointerId;
        if (m_points.find(key) == m_points.end())
            StartContact(info, i);
        CPathTracker& tracker = m_pathTrackers[key];
        tracker.OnMove(info, nullptr);
        if (tracker.GetMaxDistance() <= tracker.GetThreshold())
            continue;
        if (!m_awaitingBegin[key]) {
            m_points[key] = contact->point();
            PointStateChange(key, PS_MOVE);
            moved = true;
            continue;
        }
        if (m_beginCount == 0 && count != 1)
            continue;
        const int32_t sinceTouch = static_cast<int32_t>(frame->GetTime()) - m_beginTimes[key];
        if (sinceTouch <= 100 && m_beginCount <= 0 && (contact->additional_contact_flags() & 1) == 0)
            continue;
        m_awaitingBegin[key] = false;
        PointStateChange(key, PS_BEGIN);
        began = true;
        ++m_beginCount;
    }
    if (began)
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_BEGIN);
    else if (moved)
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_MOVE);
}

void CGSFMarqueeSelect::OnEnd(IStateInfo&)
{
    std::vector<int32_t> keys(m_onBeginMap.begin(), m_onBeginMap.end());
    keys.insert(keys.end(), m_onMoveMap.begin(), m_onMoveMap.end());
    if (keys.empty())
        return;
    for (int32_t key : keys)
        PointStateChange(key, PS_END);
    GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
}
