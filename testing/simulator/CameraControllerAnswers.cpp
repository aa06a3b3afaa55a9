#include "CameraControllerAnswers.h"

#include <stdexcept>

#include "BigEndianBytes.h"
#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kControl = 0x0F;
constexpr uint8_t kCoefficients = 0x12;
constexpr uint8_t kFindBezel = 0xA7;
constexpr uint8_t kIrPen = 0xAB;
constexpr uint8_t kLens = 0xAC;
constexpr uint8_t kRawSwitch = 0xB1;
constexpr uint8_t kRawColumn = 0xB2;
constexpr size_t kLensReplyBytes = 42;
constexpr size_t kUploadBytes = 2 + 12 * 8;

}  // namespace

Protocol2Profile CameraControllerProfile(int model)
{
    static const std::map<int, uint8_t> kDeviceTypes = {
        {144, 0x03}, {155, 0x62}, {147, 0x06}, {148, 0x07}, {149, 0x08}};
    const auto found = kDeviceTypes.find(model);
    if (found == kDeviceTypes.end())
        throw std::invalid_argument("no camera controller of that model");
    return QuickStandardProtocol2Profile(found->second);
}

double SimulatedCamera::Column(double x, double y) const
{
    const auto& p = coefficients;
    return (p[0] * x + p[1] * y + p[2]) / (p[3] * x + p[4] * y + p[5]);
}

CCameraControllerAnswers::CCameraControllerAnswers(SimulatedCamera camera0, SimulatedCamera camera1)
    : m_cameras{camera0, camera1}
{
}

void CCameraControllerAnswers::SetControlStatus(uint8_t sub, uint8_t status)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_controlStatus[sub] = status;
}

void CCameraControllerAnswers::SetCoefficientResult(int result)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_coefficientResult = result;
}

void CCameraControllerAnswers::SetLensReplyLength(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lensReplyLength = bytes;
}

void CCameraControllerAnswers::SetBezelReply(std::vector<uint8_t> payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bezelReply = std::move(payload);
}

std::vector<uint8_t> CCameraControllerAnswers::LensReply(uint8_t target, uint8_t camera) const
{
    const SimulatedCamera& lens = m_cameras[camera == 1 ? 1 : 0];
    std::vector<uint8_t> reply(kLensReplyBytes, 0);
    reply[0] = target;
    reply[1] = camera;
    for (size_t k = 0; k < 3; ++k)
        PutBigEndianFloat(reply, 6 + 4 * k, lens.radial[k]);
    PutBigEndianFloat(reply, 30, lens.centre);
    PutBigEndianFloat(reply, 38, lens.focal);
    if (m_lensReplyLength > 0 && m_lensReplyLength < reply.size())
        reply.resize(m_lensReplyLength);
    return reply;
}

std::vector<SimulatorReply> CCameraControllerAnswers::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    switch (command) {
    case kLens:
        if (payload.size() < 2)
            return {};
        return {SimulatorReply{kLens, LensReply(payload[0], payload[1])}};
    case kControl: {
        if (payload.empty())
            return {};
        m_controls.push_back(payload);
        const auto scripted = m_controlStatus.find(payload[0]);
        return {SimulatorReply{kControl, {scripted == m_controlStatus.end() ? uint8_t{2} : scripted->second}}};
    }
    case kRawSwitch:
        if (payload.size() < 5)
            return {};
        m_rawTarget = payload[0];
        m_rawOn = payload[4] == 3;
        return {SimulatorReply{kRawSwitch, {payload[0], payload[1], payload[2], payload[4]}}};
    case kCoefficients: {
        if (payload.size() < kUploadBytes)
            return {};
        std::vector<double> upload;
        for (size_t k = 0; k < 12; ++k)
            upload.push_back(ReadBigEndianDouble(payload.data() + 2 + 8 * k));
        m_uploads.push_back(std::move(upload));
        return {SimulatorReply{kCoefficients, {static_cast<uint8_t>(m_coefficientResult >> 8),
                                               static_cast<uint8_t>(m_coefficientResult)}}};
    }
    case kFindBezel:
        if (m_bezelReply)
            return {SimulatorReply{kFindBezel, *m_bezelReply}};
        return {SimulatorReply{kFindBezel, {payload.empty() ? uint8_t{0} : payload[0], 0, 1}}};
    case kIrPen:
        m_irPen.push_back(payload);
        return {};
    default:
        return {};
    }
}

void CCameraControllerAnswers::Install(CControllerSimulator& simulator)
{
    for (uint8_t command : {kLens, kControl, kRawSwitch, kCoefficients, kFindBezel, kIrPen})
        simulator.SetHandler(command, [this, command](const LoggedFrame& heard) {
            return Answer(command, heard.payload);
        });
}

void CCameraControllerAnswers::Install(CControllerSimulator& simulator,
                                       const std::shared_ptr<CCameraControllerAnswers>& answers)
{
    for (uint8_t command : {kLens, kControl, kRawSwitch, kCoefficients, kFindBezel, kIrPen})
        simulator.SetHandler(command, [answers, command](const LoggedFrame& heard) {
            return answers->Answer(command, heard.payload);
        });
}

SimulatorReply CCameraControllerAnswers::PenAt(double x, double y, uint8_t status) const
{
    return ColumnReport(static_cast<float>(m_cameras[0].Column(x, y)), static_cast<float>(m_cameras[1].Column(x, y)),
                        status);
}

SimulatorReply CCameraControllerAnswers::ColumnReport(float column0, float column1, uint8_t status) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<uint8_t> payload(12, 0);
    payload[0] = m_rawTarget;
    payload[3] = status;
    PutBigEndianFloat(payload, 4, column0);
    PutBigEndianFloat(payload, 8, column1);
    return SimulatorReply{kRawColumn, payload};
}

SimulatorReply CCameraControllerAnswers::PenButton() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return SimulatorReply{kIrPen, {m_rawTarget, 0, 0, 2, 0x04}};
}

bool CCameraControllerAnswers::RawColumnsOn() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_rawOn;
}

std::vector<std::vector<double>> CCameraControllerAnswers::Uploads() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_uploads;
}

std::vector<std::vector<uint8_t>> CCameraControllerAnswers::Controls() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_controls;
}

std::vector<std::vector<uint8_t>> CCameraControllerAnswers::IrPenCommands() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_irPen;
}

}  // namespace zbtest
