#include "CameraLensAnswers.h"

#include "BigEndianBytes.h"
#include "ControllerSimulator.h"

namespace zbtest {

namespace camera_lens_answers {
constexpr uint8_t kLensCommand = 0xAC;
}

SimulatorReply LensCheckReply(uint8_t replyType, uint8_t camera, const std::vector<LensValue>& values, size_t length)
{
    std::vector<uint8_t> payload(length < 2 ? 2 : length, 0);
    payload[0] = replyType;
    payload[1] = camera;
    for (const LensValue& value : values)
        if (value.first + 4 <= payload.size())
            PutBigEndianFloat(payload, value.first, value.second);
    return SimulatorReply{camera_lens_answers::kLensCommand, payload};
}

void CCameraLensAnswers::Script(uint8_t camera, SimulatorReply reply)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_replies[camera] = std::move(reply);
}

void CCameraLensAnswers::Silence(uint8_t camera)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_replies.erase(camera);
}

std::vector<SimulatorReply> CCameraLensAnswers::Answer(const std::vector<uint8_t>& payload) const
{
    if (payload.size() < 2)
        return {};
    std::lock_guard<std::mutex> lock(m_lock);
    const auto scripted = m_replies.find(payload[1]);
    if (scripted == m_replies.end())
        return {};
    return {scripted->second};
}

void CCameraLensAnswers::Install(CControllerSimulator& simulator, const std::shared_ptr<CCameraLensAnswers>& answers)
{
    simulator.SetHandler(camera_lens_answers::kLensCommand,
                         [answers](const LoggedFrame& heard) { return answers->Answer(heard.payload); });
}

}  // namespace zbtest
