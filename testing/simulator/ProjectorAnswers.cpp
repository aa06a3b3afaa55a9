#include "ProjectorAnswers.h"

#include <cmath>
#include <cstring>

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kControl = 0x0F;
constexpr uint8_t kCoefficients = 0x12;
constexpr uint8_t kProjectorDeviceType = 0x68;
constexpr int kRange = 16383;
// Payload bytes before the first packet's doubles.
constexpr size_t kFirstHeader = 10;
constexpr size_t kFirstPayload = kFirstHeader + 30 * 8;

SimulatorReply Word(int value)
{
    return SimulatorReply{kCoefficients, {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}};
}

double ReadDouble(const uint8_t* bytes)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

Protocol2Profile QuickProjectorProfile()
{
    Protocol2Profile profile = QuickStandardProtocol2Profile(kProjectorDeviceType);
    profile.contactFormat = 2;
    profile.controlBytes[0] = 0x14;
    return profile;
}

std::pair<int, int> CProjectorAnswers::PenPosition(double X, double Y)
{
    // The camera sees the picture mirrored left to right, under a mild perspective.
    const double w = 1.0 + 0.05 * X + 0.03 * Y;
    const double x = (0.94 - 0.82 * X + 0.04 * Y) / w;
    const double y = (0.06 + 0.02 * X + 0.85 * Y) / w;
    return {static_cast<int>(std::lround(x * kRange)), static_cast<int>(std::lround(y * kRange))};
}

void CProjectorAnswers::SetControlStatus(uint8_t status)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_status = status;
}

void CProjectorAnswers::SetRestRequest(int bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_restRequest = bytes;
}

void CProjectorAnswers::RefuseNext()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_refuseNext = true;
}

std::vector<SimulatorReply> CProjectorAnswers::TakeCoefficients(const std::vector<uint8_t>& payload)
{
    if (payload.size() < 2)
        return {};
    const int word = (payload[0] << 8) | payload[1];
    if (m_restPending && !m_uploads.empty()) {
        m_restPending = false;
        Upload& upload = m_uploads.back();
        upload.restBytes = payload.size() + 1;
        upload.restRequest = word;
        for (size_t at = 2; at + 8 <= payload.size() && upload.coefficients.size() < 36; at += 8)
            upload.coefficients.push_back(ReadDouble(payload.data() + at));
        return {Word(0)};
    }
    Upload upload;
    upload.lengthField = word;
    upload.firstBytes = payload.size() + 1;
    if (payload.size() >= kFirstHeader)
        upload.confidence = payload[3];
    for (size_t at = kFirstHeader; at + 8 <= payload.size() && at < kFirstPayload; at += 8)
        upload.coefficients.push_back(ReadDouble(payload.data() + at));
    m_uploads.push_back(upload);
    if (m_refuseNext) {
        m_refuseNext = false;
        return {Word(0xFFFF)};
    }
    m_restPending = m_restRequest > 0;
    return {Word(m_restRequest)};
}

std::vector<SimulatorReply> CProjectorAnswers::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (command == kControl) {
        m_controls.push_back(payload.empty() ? -1 : payload[0]);
        return {SimulatorReply{kControl, {m_status}}};
    }
    if (command == kCoefficients)
        return TakeCoefficients(payload);
    return {};
}

void CProjectorAnswers::Install(CControllerSimulator& simulator)
{
    for (uint8_t command : {kControl, kCoefficients})
        simulator.SetHandler(command, [this, command](const LoggedFrame& heard) {
            return Answer(command, heard.payload);
        });
}

std::vector<int> CProjectorAnswers::Controls() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_controls;
}

std::vector<CProjectorAnswers::Upload> CProjectorAnswers::Uploads() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_uploads;
}

}  // namespace zbtest
