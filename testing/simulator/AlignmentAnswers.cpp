#include "AlignmentAnswers.h"

#include <algorithm>

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kControl = 0x0F;
constexpr uint8_t kRaw = 0x10;
constexpr uint8_t kExpected = 0x11;
constexpr uint8_t kCoefficients = 0x12;

SimulatorReply Remaining(uint8_t command, int remaining)
{
    return SimulatorReply{command, {static_cast<uint8_t>(remaining >> 8), static_cast<uint8_t>(remaining)}};
}

}  // namespace

void CAlignmentAnswers::SetControlAnswer(uint8_t answer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_controlAnswer = answer;
}

CAlignmentAnswers::Stream& CAlignmentAnswers::StreamOf(uint8_t command)
{
    return m_streams[command - kRaw];
}

const CAlignmentAnswers::Stream* CAlignmentAnswers::FindStream(uint8_t command) const
{
    return command >= kRaw && command <= kCoefficients ? &m_streams[command - kRaw] : nullptr;
}

std::vector<SimulatorReply> CAlignmentAnswers::TakeChunk(uint8_t command, const std::vector<uint8_t>& payload)
{
    Stream& stream = StreamOf(command);
    const int remaining = (payload[0] << 8) | payload[1];
    if (stream.total < 0)
        stream.total = remaining;
    if (stream.total - static_cast<int>(stream.image.size()) != remaining)
        m_inconsistent = true;
    stream.image.insert(stream.image.end(), payload.begin() + 2, payload.end());
    return {Remaining(command, std::max(0, stream.total - static_cast<int>(stream.image.size())))};
}

std::vector<SimulatorReply> CAlignmentAnswers::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    switch (command) {
    case kControl:
        m_controls.push_back(payload);
        return {SimulatorReply{kControl, {m_controlAnswer}}};
    case kRaw:
    case kCoefficients:
        if (payload.size() < 2)
            return {};
        return TakeChunk(command, payload);
    case kExpected:
        // The first form starts with a point index and carries 4 bytes per point; the streamed
        // form starts with a 16-bit count and carries 2 + a multiple of 4 bytes.
        if (payload.size() % 4 == 1) {
            ++m_firstFormPackets;
            const int first = payload[0];
            const int points = static_cast<int>(payload.size() / 4);
            for (int i = 0; i < points; ++i)
                m_firstForm.emplace_back((payload[1 + 4 * i] << 8) | payload[2 + 4 * i],
                                         (payload[3 + 4 * i] << 8) | payload[4 + 4 * i]);
            return {SimulatorReply{kExpected, {static_cast<uint8_t>(first + points - 1)}}};
        }
        if (payload.size() < 2)
            return {};
        return TakeChunk(command, payload);
    default:
        return {};
    }
}

void CAlignmentAnswers::Install(CControllerSimulator& simulator)
{
    for (uint8_t command : {kControl, kRaw, kExpected, kCoefficients})
        simulator.SetHandler(command, [this, command](const LoggedFrame& heard) {
            return Answer(command, heard.payload);
        });
}

std::vector<uint8_t> CAlignmentAnswers::Image(uint8_t command) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const Stream* stream = FindStream(command);
    return stream ? stream->image : std::vector<uint8_t>{};
}

std::vector<std::vector<uint8_t>> CAlignmentAnswers::Controls() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_controls;
}

bool CAlignmentAnswers::Inconsistent() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_inconsistent;
}

std::vector<std::pair<int, int>> CAlignmentAnswers::FirstFormPoints() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_firstForm;
}

int CAlignmentAnswers::FirstFormPackets() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_firstFormPackets;
}

}  // namespace zbtest
