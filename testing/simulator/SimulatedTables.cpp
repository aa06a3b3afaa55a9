#include "SimulatedTables.h"

#include <algorithm>

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kErrorQuery = 0x81;
constexpr uint8_t kErrorClear = 0x82;
constexpr uint8_t kStatistics = 0xB3;
constexpr uint8_t kTableSize = 0x30;
constexpr uint8_t kItems = 0x31;

}  // namespace

void CSimulatedTables::Install(CControllerSimulator& simulator)
{
    const std::shared_ptr<CSimulatedTables> self = shared_from_this();
    for (uint8_t command : {kErrorQuery, kErrorClear, kStatistics})
        simulator.SetHandler(command, [self](const LoggedFrame& heard) {
            return self->Answer(static_cast<uint8_t>(heard.command), heard.payload);
        });
}

std::vector<SimulatorReply> CSimulatedTables::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (payload.size() < 2)
        return {};
    const Device device{payload[0], payload[1]};
    if (m_silent.count(device))
        return {};
    switch (command) {
    case kErrorQuery: {
        const auto log = m_errors.find(device);
        if (log == m_errors.end() || payload.size() != 3 || payload[2] != 0xFF)
            return {};
        std::vector<uint8_t> reply{device.first, device.second};
        for (const auto& [code, count] : log->second) {
            reply.push_back(code);
            reply.push_back(count);
        }
        return {{command, reply}};
    }
    case kErrorClear: {
        const auto log = m_errors.find(device);
        if (log == m_errors.end())
            return {};
        m_cleared.push_back(device);
        if (m_clearEmptiesLog)
            log->second.clear();
        return {{command, {device.first, device.second}}};
    }
    case kStatistics:
        return AnswerStatistics(payload);
    default:
        return {};
    }
}

std::vector<SimulatorReply> CSimulatedTables::AnswerStatistics(const std::vector<uint8_t>& payload)
{
    const auto table = m_statistics.find(Device{payload[0], payload[1]});
    if (table == m_statistics.end() || payload.size() < 3)
        return {};
    const std::vector<uint8_t>& bytes = table->second;
    if (payload[2] == kTableSize && payload.size() == 3)
        return {{kStatistics,
                 {payload[0], payload[1], kTableSize, static_cast<uint8_t>(bytes.size() >> 8),
                  static_cast<uint8_t>(bytes.size())}}};
    if (payload[2] != kItems || payload.size() != 6)
        return {};
    const size_t first = static_cast<size_t>(payload[3]) << 8 | payload[4];
    const size_t end = std::min(bytes.size(), first + payload[5]);
    std::vector<SimulatorReply> replies;
    for (size_t at = first; at < end; at += m_statChunk) {
        const size_t count = std::min(m_statChunk, end - at);
        std::vector<uint8_t> reply{payload[0], payload[1], kItems, static_cast<uint8_t>(at >> 8),
                                   static_cast<uint8_t>(at), static_cast<uint8_t>(count)};
        reply.insert(reply.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
        replies.push_back({kStatistics, reply});
    }
    return replies;
}

void CSimulatedTables::SetErrorLog(Device device, ErrorLog log)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_errors[device] = std::move(log);
}

void CSimulatedTables::SetStatistics(Device device, std::vector<uint8_t> table)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_statistics[device] = std::move(table);
}

void CSimulatedTables::SetSilent(Device device, bool silent)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (silent)
        m_silent.insert(device);
    else
        m_silent.erase(device);
}

void CSimulatedTables::SetClearEmptiesLog(bool empties)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_clearEmptiesLog = empties;
}

std::vector<CSimulatedTables::Device> CSimulatedTables::Cleared() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_cleared;
}

}  // namespace zbtest
