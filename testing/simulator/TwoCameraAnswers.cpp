#include "TwoCameraAnswers.h"

#include "BigEndianBytes.h"

namespace zbtest {

namespace {

constexpr uint8_t kDeviceType = 0x09;
constexpr uint8_t kRawColumn = 0xB2;
constexpr uint8_t kOrientData = 0xB6;
constexpr size_t kOrientFrameBytes = 255;

}  // namespace

Protocol2Profile TwoCameraControllerProfile()
{
    return QuickStandardProtocol2Profile(kDeviceType);
}

SimulatorReply LongColumnReport(float column0, float row0, float column1, float row1, uint8_t status, uint8_t target)
{
    std::vector<uint8_t> payload = {target, 0, 0, status};
    for (float value : {column0, row0, column1, row1})
        AppendBigEndianFloat(payload, value);
    return SimulatorReply{kRawColumn, payload};
}

SimulatorReply OrientDataReport(const std::vector<uint8_t>& report, uint8_t status, uint8_t target)
{
    std::vector<uint8_t> payload = {target, 0, 0, status};
    payload.insert(payload.end(), report.begin(), report.end());
    payload.resize(kOrientFrameBytes, 0);
    return SimulatorReply{kOrientData, payload};
}

}  // namespace zbtest
