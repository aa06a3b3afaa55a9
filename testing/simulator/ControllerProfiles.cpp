#include "ControllerProfiles.h"

namespace zbtest {

namespace {

constexpr uint8_t kPenTray = 0x10;

std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Big-endian 16-bit values.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> values)
{
    std::vector<uint8_t> bytes;
    for (const uint16_t value : values) {
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    return bytes;
}

}  // namespace

Protocol2Profile StandardProtocol2Profile(uint8_t deviceType)
{
    Protocol2Profile profile;
    profile.deviceType = deviceType;
    profile.attachedDevices = {{kPenTray, 1}};
    auto& info = profile.deviceInfo;
    info[{deviceType, 0, 1}] = Text("HW-2.1");
    info[{deviceType, 0, 2}] = Text("ZB0042-SIM-000017");
    info[{deviceType, 0, 3}] = {5, 2, 17, 0};
    info[{deviceType, 0, 4}] = {0x3A, 0x5C};
    info[{deviceType, 0, 5}] = {1, 4, 2, 0};
    info[{deviceType, 0, 6}] = {0x11, 0x22};
    info[{deviceType, 0, 7}] = {1, 0, 9, 0};
    info[{deviceType, 0, 8}] = {0x33, 0x44};
    info[{deviceType, 0, 9}] = {0x55, 0x66};
    info[{deviceType, 0, 10}] = {1};
    info[{deviceType, 0, 13}] = Text("SB880-77-0042");
    info[{kPenTray, 0, 3}] = {2, 3, 4, 0};
    info[{kPenTray, 0, 4}] = {0x77, 0x88};
    profile.capabilities[1] = {0x03, 0x00};
    profile.capabilities[2] = {0x00};
    profile.testData[0] = Words({1240, 1240, 2480, 2480, 1240, 1240, 2480, 2480});
    profile.testData[1] = Words({6400, 2400});
    profile.testData[2] = Words({2480, 2480, 3720});
    return profile;
}

Protocol2Profile QuickStandardProtocol2Profile(uint8_t deviceType)
{
    Protocol2Profile profile = StandardProtocol2Profile(deviceType);
    profile.baud = 0;
    profile.statusIntervalMs = 200;
    profile.statusReplyPauseMs = 5;
    return profile;
}

Protocol2Profile QuickNewerPenTrayProfile()
{
    Protocol2Profile profile = QuickStandardProtocol2Profile(NewerPenTray::kDeviceType);
    profile.attachedDevices = {{NewerPenTray::kAddress, 1}};
    profile.deviceInfo[{NewerPenTray::kAddress, 0, 3}] = {2, 3, 4, 0};
    profile.deviceInfo[{NewerPenTray::kAddress, 0, 4}] = {0x77, 0x88};
    profile.targetedTray = true;
    profile.trayAddress = NewerPenTray::kAddress;
    return profile;
}

int LegacyBaudRate(uint8_t code)
{
    static const int kRates[] = {0, 1200, 2400, 4800, 9600, 19200, 38400, 57600};
    return code < sizeof kRates / sizeof kRates[0] ? kRates[code] : 0;
}

}  // namespace zbtest
