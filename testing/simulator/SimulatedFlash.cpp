#include "SimulatedFlash.h"

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kUpgradeRequest = 0xF0;
constexpr uint8_t kFilePointer = 0xF1;
constexpr uint8_t kData = 0xF2;
constexpr uint8_t kChecksum = 0xF3;
constexpr uint8_t kBootloaderUpgrade = 0xF4;
constexpr uint8_t kBootloaderKindBit = 1;

uint32_t Pointer32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i)
        value = value << 8 | bytes[i];
    return value;
}

}  // namespace

void CSimulatedFlash::Install(CControllerSimulator& simulator)
{
    const std::shared_ptr<CSimulatedFlash> self = shared_from_this();
    for (uint8_t command : {kUpgradeRequest, kFilePointer, kData, kChecksum, kBootloaderUpgrade})
        simulator.SetHandler(command, [self](const LoggedFrame& heard) {
            return self->Answer(static_cast<uint8_t>(heard.command), heard.payload);
        });
}

bool CSimulatedFlash::Addresses(uint8_t type, uint8_t id) const
{
    if (type != m_options.deviceType)
        return false;
    if (!m_options.cameraSet)
        return id == m_options.deviceId;
    return id != 0 && (id & ~m_options.deviceId) == 0;
}

uint8_t CSimulatedFlash::AnsweringId(uint8_t command, uint8_t id) const
{
    if (!m_options.cameraSet)
        return id;
    if (m_options.refusedCommand != 0 && m_options.refusedCommand != command)
        return id;
    return static_cast<uint8_t>(id & ~m_options.refusingCameras);
}

std::vector<SimulatorReply> CSimulatedFlash::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (payload.size() < 2 || !Addresses(payload[0], payload[1]))
        return {};
    const uint8_t id = AnsweringId(command, payload[1]);
    // A camera set of which no addressed camera answers takes nothing in.
    const bool taken = !m_options.cameraSet || id != 0;
    if (command == kUpgradeRequest || command == kBootloaderUpgrade)
        return AnswerUpgrade(command, payload);
    if (!m_flashMode)
        return {};
    switch (command) {
    case kFilePointer:
        if (payload.size() != 6)
            return {};
        if (taken)
            m_pointer = Pointer32(payload, 2);
        return {{command, {payload[0], id, payload[2], payload[3], payload[4], payload[5]}}};
    case kData:
        if (!taken)
            return {{kData, WithPointer({payload[0], id, 0})}};
        return AnswerData(payload);
    case kChecksum:
        m_flashMode = false;
        return {{command, {payload[0], id, m_options.checksumAnswer}}};
    default:
        return {};
    }
}

std::vector<SimulatorReply> CSimulatedFlash::AnswerUpgrade(uint8_t command, const std::vector<uint8_t>& payload)
{
    const uint8_t id = AnsweringId(command, payload[1]);
    if (command == kBootloaderUpgrade) {
        // The host confirms the boot loader upgrade: [type, id, 1, normal].
        if (payload.size() != 4 || !m_options.confirmBootloader)
            return {};
        m_flashMode = !m_options.refuseUpgrade;
        return {{kUpgradeRequest, {payload[0], id, static_cast<uint8_t>(m_flashMode ? 1 : 0)}}};
    }
    if (payload.size() != 4)
        return {};
    m_upgradeRequests.emplace_back(payload[2], payload[3]);
    if (m_options.confirmBootloader && payload[2] == kBootloaderKindBit)
        return {{kBootloaderUpgrade, {payload[0], id}}};
    const bool kindTaken = m_options.acceptedKinds == 0xFF || (payload[2] & m_options.acceptedKinds) != 0;
    m_flashMode = !m_options.refuseUpgrade && kindTaken;
    return {{command, {payload[0], id, static_cast<uint8_t>(m_flashMode ? 1 : 0)}}};
}

std::vector<SimulatorReply> CSimulatedFlash::AnswerData(const std::vector<uint8_t>& payload)
{
    if (m_refusalsLeft != 0) {
        if (m_refusalsLeft > 0)
            --m_refusalsLeft;
        ++m_refusals;
        return {{kData, WithPointer({payload[0], AnsweringId(kData, payload[1]), 0})}};
    }
    const uint32_t bytes = static_cast<uint32_t>(payload.size() - 2);
    const uint32_t start = m_options.wordAddressed ? m_pointer * 2 : m_pointer;
    for (uint32_t i = 0; i < bytes; ++i)
        m_memory[start + i] = payload[2 + i];
    m_pointer += m_options.wordAddressed ? bytes / 2 : bytes;
    ++m_writes;
    return {{kData, WithPointer({payload[0], AnsweringId(kData, payload[1]), 1})}};
}

std::vector<uint8_t> CSimulatedFlash::WithPointer(std::vector<uint8_t> head) const
{
    for (int shift = 24; shift >= 0; shift -= 8)
        head.push_back(static_cast<uint8_t>(m_pointer >> shift));
    return head;
}

std::map<uint32_t, uint8_t> CSimulatedFlash::Memory() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_memory;
}

bool CSimulatedFlash::InFlashMode() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_flashMode;
}

int CSimulatedFlash::DataWrites() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_writes;
}

std::vector<std::pair<uint8_t, uint8_t>> CSimulatedFlash::UpgradeRequests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_upgradeRequests;
}

int CSimulatedFlash::DataRefusals() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_refusals;
}

}  // namespace zbtest
