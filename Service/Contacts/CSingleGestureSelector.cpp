#include "CSingleGestureSelector.h"

#include <cmath>
#include <vector>

namespace {

const float kFar = 4294967296.0f;

std::mutex& MapLifetimeLock()
{
    static std::mutex lock;
    return lock;
}

CGlobalThresholdMap* global_threshold_map_G = nullptr;  // guarded by MapLifetimeLock()


}  // namespace

IGlobalThresholdMap* IGlobalThresholdMap::Get()
{
    std::lock_guard<std::mutex> guard(MapLifetimeLock());
    if (global_threshold_map_G == nullptr)
        global_threshold_map_G = new CGlobalThresholdMap();
    return global_threshold_map_G;
}

void CGlobalThresholdMap::Release()
{
    std::lock_guard<std::mutex> guard(MapLifetimeLock());
    delete global_threshold_map_G;
    global_threshold_map_G = nullptr;
}

void CGlobalThresholdMap::SetGestureThreshold(int id, const Range& range)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_ranges[id] = range;
}

IGlobalThresholdMap::Range CGlobalThresholdMap::GetGestureThreshold(int id) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_ranges.find(id);
    return found == m_ranges.end() ? Range() : found->second;
}

bool CGlobalThresholdMap::isEmpty() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_ranges.empty();
}

CSingleGestureSelector::CSingleGestureSelector()
{
    IGlobalThresholdMap* map = IGlobalThresholdMap::Get();
    if (!map->isEmpty())
        return;
    map->SetGestureThreshold(GS_SHAKE, {10.0f, 0.17f});
    map->SetGestureThreshold(GS_DRAG, {10.0f, 0.17f});
    map->SetGestureThreshold(GS_CLONE, {10.0f, 0});
    map->SetGestureThreshold(GS_ZOOM_OR_SCALE, {10.0f, 0});
    map->SetGestureThreshold(GS_ROTATE, {10.0f, 0});
}

void CSingleGestureSelector::InitializeThresholdMap(const CGestureOutputStream& stream)
{
    m_thresholds.clear();
    for (const CGestureProperties::GesturePtr& entry : stream.GetGestureList())
        m_thresholds.emplace(entry.gesture->GetProperties()->GetID(), Threshold());
}

void CSingleGestureSelector::ResetThresholdData()
{
    for (auto& entry : m_thresholds)
        entry.second = Threshold();
}

const CSingleGestureSelector::Threshold* CSingleGestureSelector::GetThreshold(int id) const
{
    const auto found = m_thresholds.find(id);
    return found == m_thresholds.end() ? nullptr : &found->second;
}

void CSingleGestureSelector::OnBegin(IStateInfo& info)
{
    m_trajectories.clear();
    const IGSContact* first = info.GetCur() ? info.GetCur()->GetContact(0) : nullptr;
    m_firstContact = first ? first->id() : IGSContact::ID();
    AccumulateTrajectory(info);
    ResetThresholdData();
}

void CSingleGestureSelector::AccumulateTrajectory(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    if (frame == nullptr)
        return;
    for (int i = 0; i < frame->GetCount(); ++i) {
        const IGSContact* contact = frame->GetContact(i);
        m_trajectories[contact->id()].push_back(CGSVector2(contact->point()));
    }
}

void CSingleGestureSelector::OnGestureMove(const IGestureProperties& properties, const GSPoint2& move,
                                           IStateInfo& info)
{
    const auto found = m_thresholds.find(properties.GetID());
    if (found == m_thresholds.end())
        return;
    Threshold& evidence = found->second;
    switch (properties.GetID()) {
    case GS_SHAKE:
    case GS_DRAG:
        if (GSLength(move) > 0.1f) {
            evidence.x += move.x;
            evidence.y += move.y;
        }
        break;
    case GS_CLONE:
    case GS_ZOOM_OR_SCALE:
        if (std::fabs(move.x) > 0.001f)
            evidence.x += info.GetCur()->CalculateRadius() - info.GetPrev()->CalculateRadius();
        break;
    case GS_ROTATE: {
        const float r = GSLength(info.GetCur()->GetBounds()->halfExtent);
        const float a = move.x;
        const float sign = a > 0 ? 1.0f : -1.0f;
        evidence.x += sign * std::sqrt(2 * r * r * (1 - std::cos(a)));
        break;
    }
    default:
        break;
    }
}

int CSingleGestureSelector::OnMove(IStateInfo& info)
{
    AccumulateTrajectory(info);
    IGlobalThresholdMap* map = IGlobalThresholdMap::Get();
    for (const auto& entry : m_thresholds) {
        const int id = entry.first;
        const Threshold& evidence = entry.second;
        const IGlobalThresholdMap::Range range = map->GetGestureThreshold(id);
        bool passes = false;
        if (id == GS_DRAG)
            passes = GSLength(GSPoint2(evidence.x, evidence.y)) > range.threshold &&
                     CalculateDirections(2.0f) < range.limit;
        else if (id == GS_SHAKE)
            passes = GSLength(GSPoint2(evidence.x, evidence.y)) > range.threshold;
        else
            passes = std::fabs(evidence.x) > range.threshold;
        if (passes)
            return id;
    }
    return -1;
}

float CSingleGestureSelector::CalculateDirections(float maxRatio) const
{
    float shortest = kFar;
    float longest = 0;
    std::vector<GSPoint2> directions;
    for (const auto& entry : m_trajectories) {
        const std::list<CGSVector2>& path = entry.second;
        if (path.empty())
            continue;
        GSPoint2 d(path.back().x - path.front().x, path.back().y - path.front().y);
        const float length = GSLength(d);
        if (length > 0.0001f)
            d = GSPoint2(d.x / length, d.y / length);
        shortest = std::fmin(shortest, length);
        longest = std::fmax(longest, length);
        if (length > 1.0f)
            directions.push_back(d);
    }
    float ratio = 0;
    if (!m_trajectories.empty())
        ratio = shortest == 0 ? kFar : longest / shortest;
    if (ratio > maxRatio)
        return kFar;
    if (directions.empty())
        return 0;
    float sum = 0;
    int pairs = 0;
    for (size_t i = 0; i < directions.size(); ++i) {
        for (size_t j = i + 1; j < directions.size(); ++j) {
            sum += std::atan2(Cross(directions[i], directions[j]), Dot(directions[i], directions[j]));
            ++pairs;
        }
    }
    return pairs == 0 ? std::fabs(sum) : std::fabs(sum / static_cast<float>(pairs));
}

float CSingleGestureSelector::CloneRotateThreshold(const CGSVector2& v) const
{
    if (v.Length() == 0 || m_trajectories.size() != 2 || !m_firstContact.IsSet())
        return -1;
    const auto first = m_trajectories.find(m_firstContact);
    if (first == m_trajectories.end())
        return -1;
    const std::list<CGSVector2>& a = first->second;
    const std::list<CGSVector2>& b = (first == m_trajectories.begin() ? std::next(first) : m_trajectories.begin())->second;
    if (a.empty() || b.size() <= 1)
        return -1;
    const GSPoint2 movement(b.back().x - b.front().x, b.back().y - b.front().y);
    if (movement.x == 0 && movement.y == 0)
        return -1;
    const GSPoint2 toSecond(b.front().x - a.back().x, b.front().y - a.back().y);
    return std::fabs(std::atan2(Cross(toSecond, movement), Dot(toSecond, movement)));
}
