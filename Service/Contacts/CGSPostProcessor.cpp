#include "CGSPostProcessor.h"

#include <algorithm>
#include <mutex>

#include "CGestureRecognizer.h"

namespace {

std::mutex& InstanceLock()
{
    static std::mutex lock;
    return lock;
}

CGSPostProcessor* post_proccessor_G = nullptr;  // guarded by InstanceLock()

}  // namespace

void CGSPostProcessor::Initialize()
{
    std::lock_guard<std::mutex> guard(InstanceLock());
    if (post_proccessor_G)
        return;
    post_proccessor_G = new CGSPostProcessor();
    post_proccessor_G->m_thread.InitializeThread(post_proccessor_G, 1);
}

CGSPostProcessor* CGSPostProcessor::Get()
{
    std::lock_guard<std::mutex> guard(InstanceLock());
    return post_proccessor_G;
}

void CGSPostProcessor::Release()
{
    CGSPostProcessor* instance = nullptr;
    {
        std::lock_guard<std::mutex> guard(InstanceLock());
        std::swap(instance, post_proccessor_G);
    }
    if (instance == nullptr)
        return;
    instance->m_thread.Release();
    delete instance;
}

void CGSPostProcessor::SetVelocityTimeInterval(int ms) { m_velocityTimeInterval = ms; }

void CGSPostProcessor::CalculateVelocity(IGesture* gesture, const std::deque<IGSContactState*>& history)
{
    if (gesture == nullptr)
        return;
    float speed = 0;
    if (history.size() >= 2) {
        const IGSContactState* last = history.back();
        const GSPoint2 lastPoint = last->GetBounds()->average;
        const uint32_t lastTime = last->GetTime();
        const IGSContactState* earlier = history.front();
        for (auto it = history.rbegin() + 1; it != history.rend(); ++it) {
            if (static_cast<int64_t>(lastTime - (*it)->GetTime()) >= m_velocityTimeInterval) {
                earlier = *it;
                break;
            }
        }
        const uint32_t dt = lastTime - earlier->GetTime();
        const GSPoint2& from = earlier->GetBounds()->average;
        speed = dt == 0 ? 0 : GSLength(GSPoint2(lastPoint.x - from.x, lastPoint.y - from.y)) / static_cast<float>(dt);
        speed = speed < 0.5f ? 0 : speed * 2;
    }
    CGestureProperties* properties = gesture->GetProperties();
    const GSPoint2 data = properties->GetData();
    GSPoint2 direction(data.x, data.y);
    const float length = GSLength(direction);
    if (length > 0.0001f)
        direction = GSPoint2(direction.x / length, direction.y / length);
    properties->SetPostProcessVelocityLength(speed);
    properties->SetPostProcessMinLength(speed * 0.01f);
    properties->SetPostProcessVelocityDir(direction);
}

void CGSPostProcessor::AddRecognizer(CGestureRecognizer* recognizer)
{
    {
        std::lock_guard<CGSMutex> guard(m_listLock);
        // The first tick after an idle spell measures from now.
        if (m_recognizers.empty())
            m_timer.Reset();
        m_recognizers.push_back(recognizer);
    }
    m_thread.Wake();
}

bool CGSPostProcessor::Unlist(CGestureRecognizer* recognizer)
{
    const auto found = std::find_if(m_recognizers.begin(), m_recognizers.end(), [&](CGestureRecognizer* listed) {
        return listed->GetID() == recognizer->GetID();
    });
    if (found == m_recognizers.end())
        return false;
    m_recognizers.erase(found);
    return true;
}

void CGSPostProcessor::ReportEnd(CGestureRecognizer* recognizer)
{
    CGestureOutputStream& stream = recognizer->GetStream();
    stream.SetStateID(IGestureRecognizer::GSID_POST_PROCESS_END);
    stream.SetCallerID(IGestureOutputStream::CALLER_POST_PROCESSOR);
    recognizer->NotifyObect(true);
    recognizer->SetState(IGestureRecognizer::GSID_IDLE);
    stream.ResetAllGesturesToIdle(true);
}

void CGSPostProcessor::RemoveRecognizer(CGestureRecognizer* recognizer, bool lock)
{
    if (recognizer == nullptr)
        return;
    bool removed = false;
    if (lock) {
        std::lock_guard<CGSMutex> guard(m_listLock);
        removed = Unlist(recognizer);
    } else {
        removed = Unlist(recognizer);
    }
    if (removed)
        ReportEnd(recognizer);
}

void CGSPostProcessor::ForgetRecognizer(CGestureRecognizer* recognizer)
{
    std::lock_guard<CGSMutex> guard(m_listLock);
    Unlist(recognizer);
}

bool CGSPostProcessor::IsListed(const CGestureRecognizer* recognizer)
{
    std::lock_guard<CGSMutex> guard(m_listLock);
    return std::find(m_recognizers.begin(), m_recognizers.end(), recognizer) != m_recognizers.end();
}

void CGSPostProcessor::RunUnderListLock(const std::function<void()>& step)
{
    std::lock_guard<CGSMutex> guard(m_listLock);
    step();
}

bool CGSPostProcessor::UpdateGesture(IGesture* gesture, float dt)
{
    CGestureProperties* properties = gesture->GetProperties();
    const float length = properties->GetPostProcessVelocityLength();
    if (length == 0)
        return false;
    const float decayed = length - properties->GetPostProcessFriction() * dt * 0.001f * length;
    properties->SetPostProcessVelocityLength(decayed < properties->GetPostProcessMinLength() || dt > 100 ? 0 : decayed);
    const GSPoint2 direction = properties->GetPostProcessVelocityDir();
    const GSPoint2 step(length * dt * direction.x, length * dt * direction.y);
    properties->SetData(step);
    gesture->OnPostProcess(step);
    return true;
}

bool CGSPostProcessor::OnGSThreadEvent()
{
    std::lock_guard<CGSMutex> guard(m_listLock);
    const float dt = static_cast<float>(m_timer.Get(true) * 1000);
    // A copy: finished recognisers leave the list while it is walked.
    const std::vector<CGestureRecognizer*> listed = m_recognizers;
    for (CGestureRecognizer* recognizer : listed) {
        CGestureOutputStream& stream = recognizer->GetStream();
        int moved = 0;
        for (const CGestureProperties::GesturePtr& entry : stream.GetGestureList()) {
            if (entry.gesture &&
                entry.gesture->GetProperties()->GetRecognizedState() == IGestureRecognizer::GSID_POST_PROCESS &&
                UpdateGesture(entry.gesture, dt))
                ++moved;
        }
        if (moved != 0) {
            stream.SetCallerID(IGestureOutputStream::CALLER_POST_PROCESSOR);
            recognizer->NotifyObect(true);
        } else {
            RemoveRecognizer(recognizer, false);
        }
    }
    return !m_recognizers.empty();
}
