#pragma once
// The error logs and statistics tables of a simulated protocol-2 controller and its cameras,
// answered per device (type, id):
//  - 81 [type, id, FF] -> [type, id, (code, count)...] of the device's error log; 82 [type, id]
//    -> [type, id], recorded as a clear (the log keeps its entries, so that every chain reads it,
//    unless SetClearEmptiesLog).
//  - B3 [type, id, 30] -> [type, id, 30, size hi, size lo]; B3 [type, id, 31, first hi, first lo,
//    count] -> the bytes asked for, in replies [type, id, 31, first hi, first lo, n, n bytes] of
//    at most `statChunk` bytes each.
// A device with neither a log nor a table, or one made silent, answers nothing.
//
// Thread-safe: the simulator's thread answers, a test sets devices up and reads what was cleared.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "ControllerDialect.h"

namespace zbtest {

class CControllerSimulator;

class CSimulatedTables : public std::enable_shared_from_this<CSimulatedTables> {
public:
    using Device = std::pair<uint8_t, uint8_t>;  // device type, device id
    using ErrorLog = std::vector<std::pair<uint8_t, uint8_t>>;  // (code, count)

    explicit CSimulatedTables(size_t statChunk = 100) : m_statChunk(statChunk > 0 ? statChunk : 1) {}

    // Makes `simulator` answer 81, 82 and B3 through these tables; the simulator keeps them alive.
    void Install(CControllerSimulator& simulator);
    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);

    void SetErrorLog(Device device, ErrorLog log);
    void SetStatistics(Device device, std::vector<uint8_t> table);
    void SetSilent(Device device, bool silent = true);
    // From now on a clear (82) also empties the device's log, as a controller does, so that the
    // next query lists only what was recorded since.
    void SetClearEmptiesLog(bool empties = true);
    // The devices whose log was cleared, in order.
    std::vector<Device> Cleared() const;

private:
    std::vector<SimulatorReply> AnswerStatistics(const std::vector<uint8_t>& payload);

    const size_t m_statChunk;
    mutable std::mutex m_lock;  // guards the members below
    std::map<Device, ErrorLog> m_errors;
    std::map<Device, std::vector<uint8_t>> m_statistics;
    std::set<Device> m_silent;
    std::vector<Device> m_cleared;
    bool m_clearEmptiesLog = false;
};

}  // namespace zbtest
