#include "FlashableDevice.h"

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

enum Command : uint8_t {
    kSystemQuery = 0x01,
    kDeviceInfo = 0x80,
    kReboot = 0x83,
    kCapability = 0x88,
    kPowerOverride = 0x90,
    kDiagnostic = 0xB3,
    kNegativeAck = 0xFF,
};
constexpr uint8_t kFlashCommands[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF4};
constexpr uint8_t kFlashChecksum = 0xF3;
constexpr uint8_t kGoodChecksum = 1;
constexpr uint8_t kAppIdSelector = 10;
constexpr uint8_t kSerialSelector = 2;
constexpr uint8_t kCameraAddressItem = 0x0D;
constexpr uint8_t kChannelModeItem = 0x0E;

CSimulatedFlash::Options Addressed(CSimulatedFlash::Options flash, uint8_t type, uint8_t id, bool cameraSet)
{
    flash.deviceType = type;
    flash.deviceId = id;
    flash.cameraSet = cameraSet;
    return flash;
}

}  // namespace

CFlashableDevice::CFlashableDevice(const Options& options)
    : m_options(options),
      m_mainFlash(std::make_shared<CSimulatedFlash>(Addressed(options.mainFlash, options.deviceType, 0, false))),
      m_cameraFlash(std::make_shared<CSimulatedFlash>(
          Addressed(options.cameraFlash, options.cameraType, options.cameraMask, true))),
      m_inBootLoader(options.inBootLoader),
      m_rebootsIgnored(options.rebootsIgnored)
{
}

std::shared_ptr<CFlashableDevice> CFlashableDevice::Install(CControllerSimulator& simulator, const Options& options)
{
    auto device = std::make_shared<CFlashableDevice>(options);
    std::vector<uint8_t> commands{kSystemQuery, kDeviceInfo, kReboot, kCapability, kPowerOverride, kDiagnostic};
    commands.insert(commands.end(), std::begin(kFlashCommands), std::end(kFlashCommands));
    for (uint8_t command : commands)
        simulator.SetHandler(command, [device](const LoggedFrame& heard) {
            return device->Answer(static_cast<uint8_t>(heard.command), heard.payload);
        });
    return device;
}

std::vector<SimulatorReply> CFlashableDevice::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    switch (command) {
    case kSystemQuery: {
        std::vector<uint8_t> reply{m_options.deviceType, 1};
        if (m_options.cameraType != 0)
            reply.insert(reply.end(), {m_options.cameraType, m_options.cameraCount});
        return {{command, reply}};
    }
    case kDeviceInfo:
        return AnswerDeviceInfo(payload);
    case kReboot:
        return AnswerReboot(payload);
    case kCapability: {
        if (payload.size() < 3)
            return {};
        std::vector<uint8_t> reply(payload.begin(), payload.begin() + 3);
        reply.insert(reply.end(), m_options.capability.begin(), m_options.capability.end());
        return {{command, reply}};
    }
    case kPowerOverride: {
        std::lock_guard<std::mutex> lock(m_lock);
        m_powerOverrides.push_back(payload);
        if (m_options.powerOverrideUnsupported)
            return {{kNegativeAck, {kPowerOverride}}};
        return {{command, payload}};
    }
    case kDiagnostic: {
        if (payload.size() != 6 || payload[2] != 0x31)
            return {};
        std::vector<uint8_t> reply = payload;
        if (payload[4] == kCameraAddressItem)
            reply.push_back(m_options.cameraMask);
        else if (payload[4] == kChannelModeItem)
            reply.push_back(m_options.cameraChannelMode);
        else
            return {};
        return {{command, reply}};
    }
    default:
        break;
    }
    if (!InBootLoader() || payload.size() < 2)
        return {};
    if (m_mainFlash->Addresses(payload[0], payload[1]))
        return AnswerMainFlash(command, payload);
    if (m_options.cameraType != 0 && m_cameraFlash->Addresses(payload[0], payload[1]))
        return m_cameraFlash->Answer(command, payload);
    return {};
}

std::vector<SimulatorReply> CFlashableDevice::AnswerMainFlash(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::vector<SimulatorReply> replies = m_mainFlash->Answer(command, payload);
    const bool goodChecksum = command == kFlashChecksum && replies.size() == 1 &&
                              replies.front().command == command && replies.front().payload.size() == 3 &&
                              replies.front().payload[2] == kGoodChecksum;
    if (goodChecksum) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_inBootLoader = false;
        replies.front().restartAfter = true;
    }
    return replies;
}

std::vector<SimulatorReply> CFlashableDevice::AnswerDeviceInfo(const std::vector<uint8_t>& payload)
{
    if (payload.size() < 3)
        return {};
    const uint8_t type = payload[0];
    if (type != m_options.deviceType && (m_options.cameraType == 0 || type != m_options.cameraType))
        return {};
    const uint8_t selector = payload[2];
    if (m_options.unsupportedSelectors.count(selector))
        return {{kNegativeAck, {kDeviceInfo}}};
    std::vector<uint8_t> reply(payload.begin(), payload.begin() + 3);
    if (selector == kAppIdSelector) {
        reply.push_back(InBootLoader() ? 0 : m_options.applicationId);
    } else if (selector == kSerialSelector) {
        reply.push_back(static_cast<uint8_t>(m_options.serialNumber.size()));
        reply.insert(reply.end(), m_options.serialNumber.begin(), m_options.serialNumber.end());
    } else {
        const auto version = m_options.versions.find(selector);
        if (version == m_options.versions.end())
            return {};
        reply.insert(reply.end(), version->second.begin(), version->second.end());
    }
    return {{kDeviceInfo, reply}};
}

std::vector<SimulatorReply> CFlashableDevice::AnswerReboot(const std::vector<uint8_t>& payload)
{
    if (payload.size() != 3 || payload[0] != m_options.deviceType)
        return {};
    std::lock_guard<std::mutex> lock(m_lock);
    m_reboots.push_back(payload[2]);
    if (payload[2] == 1) {
        m_inBootLoader = false;
    } else if (m_rebootsIgnored != 0) {
        if (m_rebootsIgnored > 0)
            --m_rebootsIgnored;
    } else {
        m_inBootLoader = true;
    }
    return {{kReboot, payload}};
}

bool CFlashableDevice::InBootLoader() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_inBootLoader;
}

std::vector<uint8_t> CFlashableDevice::Reboots() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reboots;
}

std::vector<std::vector<uint8_t>> CFlashableDevice::PowerOverrides() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_powerOverrides;
}

}  // namespace zbtest
