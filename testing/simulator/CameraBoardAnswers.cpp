#include "CameraBoardAnswers.h"

#include <cmath>
#include <string>

namespace zbtest {

namespace {
constexpr uint8_t kKavioModelDiagnostic = 0x8B;  // model 139
constexpr uint8_t kBarController = 0x08;
constexpr uint8_t kSystemTypeQuery = 0x18;
constexpr uint8_t kCapabilityCommand = 0x88;
constexpr uint8_t kCapabilityPage = 1;
constexpr uint8_t kTwentyFivePointBit = 0x02;
const uint8_t kFirstCapabilities = 0x03;

int16_t BarReading(double value)
{
    return static_cast<int16_t>(std::lround(value * 16384.0));
}
}  // namespace

LegacyProfile KavioBoardProfile(uint8_t cameras)
{
    LegacyProfile profile;
    profile.frameMode = 3;
    profile.baud = 0;
    profile.statusIntervalMs = 100;
    profile.statusCommand = 0xA4;
    profile.diagnostics[0x02] = static_cast<uint16_t>(kKavioModelDiagnostic << 8 | 0x03);
    LegacyCameraBar bar;
    bar.cameras = cameras;
    bar.serials[kBarController] = std::string("KB-1\0BAR", 8);
    profile.cameraBar = bar;
    return profile;
}

std::array<int16_t, 4> TwoCameraBarTouch(double x, double y, double a, double b)
{
    const double quarterPi = M_PI / 4;
    const double first = std::atan2(y, x) - quarterPi - a;
    const double second = std::atan2(y, 1 - x) - quarterPi - b;
    return {0, BarReading(std::tan(first)), BarReading(std::tan(-second)), 0};
}

SimulatorReply KavioSystemTypeReport(uint8_t cameras)
{
    return {0xB0, {kBarController, kSystemTypeQuery, cameras}};
}

Protocol2Profile LargeCameraBoardProfile(bool twentyFivePoint)
{
    Protocol2Profile profile = QuickNewerPenTrayProfile();
    profile.capabilities[kCapabilityPage] = {kFirstCapabilities,
                                             static_cast<uint8_t>(twentyFivePoint ? kTwentyFivePointBit : 0)};
    return profile;
}

SimulatorReply LargeCameraBoardCapabilities(bool twentyFivePoint)
{
    return {kCapabilityCommand,
            {NewerPenTray::kDeviceType, 0x00, kCapabilityPage, kFirstCapabilities,
             static_cast<uint8_t>(twentyFivePoint ? kTwentyFivePointBit : 0)}};
}

}  // namespace zbtest
