#include "BezelPodiumAnswers.h"

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kBezelDeviceType = 0x61;
constexpr uint8_t kPodium160DeviceType = 0x6E;
constexpr uint8_t kPodium161DeviceType = 0x70;
constexpr uint8_t kDualTouchBit = 0x02;

}  // namespace

Protocol2Profile QuickBezelTouchProfile(bool dualTouch)
{
    Protocol2Profile profile = QuickStandardProtocol2Profile(kBezelDeviceType);
    profile.capabilities[1] = {static_cast<uint8_t>(dualTouch ? kDualTouchBit : 0x00), 0x00};
    return profile;
}

Protocol2Profile QuickPodiumProfile(int model)
{
    return QuickStandardProtocol2Profile(model == 161 ? kPodium161DeviceType : kPodium160DeviceType);
}

void CPodiumAnswers::AnswerNext(std::vector<uint8_t> answers)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

std::vector<SimulatorReply> CPodiumAnswers::Answer(const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (payload.size() < 3 || payload[2] != kRetryTag)
        return {};
    m_queries.push_back(payload[0]);
    uint8_t answer = 0;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    return {SimulatorReply{kRetryCommand, {payload[0], payload[1], kRetryTag, answer}}};
}

void CPodiumAnswers::Install(CControllerSimulator& simulator)
{
    simulator.SetHandler(kRetryCommand, [this](const LoggedFrame& heard) { return Answer(heard.payload); });
}

std::vector<int> CPodiumAnswers::Queries() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_queries;
}

}  // namespace zbtest
