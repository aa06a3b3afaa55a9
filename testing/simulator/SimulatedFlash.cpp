#include "SimulatedFlash.h"

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kUpgradeRequest = 0xF0;
constexpr uint8_t kFilePointer = 0xF1;
constexpr uint8_t kData = 0xF2;
constexpr uint8_t kChecksum = 0xF3;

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
    for (uint8_t command : {kUpgradeRequest, kFilePointer, kData, kChecksum})
        simulator.SetHandler(command, [self](const LoggedFrame& heard) {
            return self->Answer(static_cast<uint8_t>(heard.command), heard.payload);
        });
}

std::vector<SimulatorReply> CSimulatedFlash::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (payload.size() < 2 || payload[0] != m_options.deviceType || payload[1] != m_options.deviceId)
        return {};
    const std::vector<uint8_t> device{payload[0], payload[1]};
    if (command == kUpgradeRequest) {
        if (payload.size() != 4)
            return {};
        m_flashMode = !m_options.refuseUpgrade;
        return {{command, {payload[0], payload[1], static_cast<uint8_t>(m_flashMode ? 1 : 0)}}};
    }
    if (!m_flashMode)
        return {};
    switch (command) {
    case kFilePointer:
        if (payload.size() != 6)
            return {};
        m_pointer = Pointer32(payload, 2);
        return {{command, payload}};
    case kData:
        return AnswerData(payload);
    case kChecksum:
        m_flashMode = false;
        return {{command, {payload[0], payload[1], m_options.checksumAnswer}}};
    default:
        return {};
    }
}

std::vector<SimulatorReply> CSimulatedFlash::AnswerData(const std::vector<uint8_t>& payload)
{
    if (m_refusalsLeft != 0) {
        if (m_refusalsLeft > 0)
            --m_refusalsLeft;
        ++m_refusals;
        return {{kData, WithPointer({payload[0], payload[1], 0})}};
    }
    const uint32_t bytes = static_cast<uint32_t>(payload.size() - 2);
    const uint32_t start = m_options.wordAddressed ? m_pointer * 2 : m_pointer;
    for (uint32_t i = 0; i < bytes; ++i)
        m_memory[start + i] = payload[2 + i];
    m_pointer += m_options.wordAddressed ? bytes / 2 : bytes;
    ++m_writes;
    return {{kData, WithPointer({payload[0], payload[1], 1})}};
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

int CSimulatedFlash::DataRefusals() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_refusals;
}

}  // namespace zbtest
