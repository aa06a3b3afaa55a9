#include "CameraReadings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zbtest {

namespace {

constexpr uint8_t kRawReading = 0x03;
constexpr uint8_t kDeviceData = 0x04;
constexpr uint8_t kCameraMarker = 0xFB;
constexpr uint8_t kSensorFractions = 0x11;
constexpr uint8_t kTargetRecords = 0x12;
constexpr int kPellionCameras = 4;
constexpr double kIdealAngles[PellionCameraBoard::kCameras] = {-3 * M_PI / 4, -M_PI / 4, M_PI / 4, 3 * M_PI / 4};

void AppendFloat(std::vector<uint8_t>& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

void AppendWord(std::vector<uint8_t>& bytes, unsigned value)
{
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

// The nearest Q2.14 value of a tangent, held to what 16 signed bits carry.
unsigned Q214(double tangent)
{
    const double scaled = std::round(tangent * 16384.0);
    const long value = std::lround(std::min(32767.0, std::max(-32768.0, scaled)));
    return static_cast<unsigned>(static_cast<uint16_t>(static_cast<int16_t>(value)));
}

}  // namespace

SimulatorReply FourPointReading(const std::array<double, 8>& tangents)
{
    SimulatorReply reply{kRawReading, {}};
    for (double tangent : tangents)
        AppendFloat(reply.payload, static_cast<float>(tangent));
    return reply;
}

SimulatorReply NullFourPointReading()
{
    std::array<double, 8> none;
    none.fill(2.5);
    return FourPointReading(none);
}

SimulatorReply PellionTargetReport(const std::vector<CameraTarget>& cameras)
{
    SimulatorReply reply{kDeviceData, {}};
    for (size_t c = 0; c < cameras.size(); ++c) {
        reply.payload.insert(reply.payload.end(), {kCameraMarker, static_cast<uint8_t>(c), kTargetRecords, 1});
        reply.payload.push_back(cameras[c].valid);
        AppendWord(reply.payload, Q214(cameras[c].first));
        AppendWord(reply.payload, Q214(cameras[c].second));
    }
    return reply;
}

SimulatorReply PellionReleaseReport()
{
    return PellionTargetReport(std::vector<CameraTarget>(kPellionCameras));
}

SimulatorReply SensorFractionReport(const std::vector<std::vector<std::pair<double, double>>>& cameras)
{
    SimulatorReply reply{kDeviceData, {}};
    for (size_t c = 0; c < cameras.size(); ++c) {
        reply.payload.insert(reply.payload.end(), {kCameraMarker, static_cast<uint8_t>(c), kSensorFractions,
                                                   static_cast<uint8_t>(cameras[c].size())});
        for (const auto& edges : cameras[c]) {
            reply.payload.push_back(0x01);
            AppendWord(reply.payload, static_cast<unsigned>(std::lround(edges.first * 64)));
            AppendWord(reply.payload, static_cast<unsigned>(std::lround(edges.second * 64)));
        }
    }
    return reply;
}

double PellionCameraBoard::Width() const
{
    return std::max(positions[2][0], positions[3][0]);
}

double PellionCameraBoard::Tangent(int camera, double x, double y) const
{
    const double angle = kIdealAngles[camera] + turn[camera];
    const double s = std::sin(angle), c = std::cos(angle);
    const double dx = x - positions[camera][0], dy = y - positions[camera][1];
    return (s * dx + c * dy) / (c * dx - s * dy);
}

std::vector<CameraTarget> PellionCameraBoard::Seen(double x, double y) const
{
    std::vector<CameraTarget> records;
    for (int camera = 0; camera < kCameras; ++camera) {
        const double tangent = Tangent(camera, x, y);
        records.push_back(CameraTarget{1, tangent, tangent});
    }
    return records;
}

std::vector<std::pair<double, double>> PellionCameraBoard::GridTargets(int columns, int rows) const
{
    std::vector<std::pair<double, double>> targets;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            targets.emplace_back(Width() * (0.1 + 0.8 * column / (columns - 1)), 0.1 + 0.8 * row / (rows - 1));
    return targets;
}

std::vector<SimulatorReply> PellionCalibrationReports(const PellionCameraBoard& board,
                                                      const std::vector<std::pair<double, double>>& targets,
                                                      int samples)
{
    std::vector<SimulatorReply> reports;
    for (const std::pair<double, double>& target : targets) {
        const SimulatorReply held = PellionTargetReport(board.Seen(target.first, target.second));
        reports.insert(reports.end(), static_cast<size_t>(samples), held);
        reports.push_back(PellionReleaseReport());
    }
    return reports;
}

}  // namespace zbtest
