#include "TouchFrameStream.h"

#include "BigEndianBytes.h"

namespace zbtest {

namespace {

constexpr uint8_t kAnswer = 'C';
constexpr uint8_t kEvent = 'E';
constexpr uint8_t kGet = 1;
constexpr uint8_t kSet = 2;
constexpr size_t kMostPoints = (CTouchFrameStream::kReportBytes - 4) / 8;

enum Command : uint8_t {
    kModelNumber = 16,
    kFirmwareVersion = 17,
    kSerialNumber = 18,
    kCalibration = 33,
    kReportMode = 50,
    kBuzzerTime = 52,
    kCalibrationPoints = 67,
    kDriverVersion = 128,
};

enum EventId : uint8_t { kStarted = 20, kCanceled = 21, kFinished = 33 };

}  // namespace

CTouchFrameStream::CTouchFrameStream(unsigned model)
    : m_model(model), m_points{{3276.7f, 3276.7f}, {3276.7f, 29490.3f}, {29490.3f, 3276.7f}, {29490.3f, 29490.3f}}
{
}

void CTouchFrameStream::SetPoints(Points points)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (points.size() > kMostPoints)
        points.resize(kMostPoints);
    m_points = std::move(points);
}

CTouchFrameStream::Points CTouchFrameStream::GetPoints() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_points;
}

CTouchFrameStream::Report CTouchFrameStream::Answer(uint8_t command, const std::vector<uint8_t>& data) const
{
    Report report = {kReportId, kAnswer, static_cast<uint8_t>(data.size() + 1), command};
    report.insert(report.end(), data.begin(), data.end());
    report.resize(kReportBytes, 0);
    return report;
}

CTouchFrameStream::Report CTouchFrameStream::Event(uint8_t id)
{
    Report report(kReportBytes, 0);
    report[0] = kReportId;
    report[1] = kEvent;
    report[3] = id;
    return report;
}

std::vector<CTouchFrameStream::Report> CTouchFrameStream::Heard(const uint8_t* command, size_t count)
{
    if (!command || count < 4 || command[0] != kAnswer || (command[1] != kGet && command[1] != kSet))
        return {};
    const bool set = command[1] == kSet;
    const uint8_t id = command[2];
    const uint8_t value = command[3];
    std::lock_guard<std::mutex> lock(m_lock);
    m_commands.push_back((set ? "set " : "get ") + std::to_string(id) + (set ? " " + std::to_string(value) : ""));
    switch (id) {
    case kModelNumber:
        return {Answer(id, {static_cast<uint8_t>(m_model >> 8), static_cast<uint8_t>(m_model)})};
    case kFirmwareVersion:
        return {Answer(id, {2, 5})};
    case kSerialNumber:
        return {Answer(id, {0, 0, 0x30, 0x39})};
    case kDriverVersion:
        return {Answer(id, {0, 1, 0, 0, 0, 4, 0, 2})};
    case kReportMode:
    case kBuzzerTime:
        return {Answer(id, {value})};
    case kCalibrationPoints: {
        std::vector<uint8_t> data;
        for (const auto& point : m_points) {
            AppendBigEndianFloat(data, point.first);
            AppendBigEndianFloat(data, point.second);
        }
        return {Answer(id, data)};
    }
    case kCalibration:
        if (!set)
            return {Answer(id, {static_cast<uint8_t>(m_pointIndex)})};
        if (value != 0) {
            m_calibrating = true;
            m_pointIndex = 1;
            return {Event(kStarted)};
        }
        if (!m_calibrating)
            return {};
        m_calibrating = false;
        m_pointIndex = 0;
        return {Event(kCanceled)};
    default:
        return {};
    }
}

std::vector<CTouchFrameStream::Report> CTouchFrameStream::TargetTaken()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_calibrating)
        return {};
    if (m_pointIndex < static_cast<int>(m_points.size())) {
        ++m_pointIndex;
        return {};
    }
    m_calibrating = false;
    m_pointIndex = 0;
    return {Event(kFinished)};
}

std::vector<CTouchFrameStream::Report> CTouchFrameStream::TimedOut()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_calibrating)
        return {};
    m_calibrating = false;
    m_pointIndex = 0;
    return {Event(kCanceled)};
}

bool CTouchFrameStream::Calibrating() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calibrating;
}

int CTouchFrameStream::PointIndex() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pointIndex;
}

std::vector<std::string> CTouchFrameStream::Commands() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}

}  // namespace zbtest
