#pragma once
// The interactive projector while its alignment tool is in use, played on the simulator's
// handlers: alignment control 0F [command, 1, 3] is answered 0F [status] (2 unless scripted
// otherwise), the aspect-ratio query 0D with 0D [0, ratio] and the board-size query 0C with
// 0C [inches], each unless the queries are scripted silent. The tool's reports are device-data
// records 04 [FD, 1, 02 x y, 0B depth] (16-bit values high byte first, depth in 1/256 mm) that a
// test sends with the simulator's SendFrame; the depth comes from a known tilted curtain in the
// frame of the knob-turn calculation for the board size and aspect ratio the projector reports.
// Thread-safe.

#include <cstdint>
#include <mutex>
#include <vector>

#include "ControllerDialect.h"

namespace zbtest {

class CControllerSimulator;

class CAlignmentToolAnswers {
public:
    static constexpr uint8_t kDeviceData = 0x04;

    void SetControlStatus(uint8_t status);
    // Aspect ratio 0 (4:3), 1 (16:9) or 2 (16:10); the board's diagonal in inches.
    void SetBoard(uint8_t aspectRatio, uint8_t inches);
    // The two queries go unanswered while silent.
    void SetQueriesSilent(bool silent);
    // The curtain's height above the board (mm) where its tilt leaves it at the middle.
    void SetCurtainHeight(double millimetres);

    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);
    void Install(CControllerSimulator& simulator);

    // Alignment control commands (byte 1 of each) in order of arrival.
    std::vector<int> Controls() const;

    // The curtain's depth (mm) at the device position (0..4095 each).
    double CurtainDepth(int x, int y) const;
    // The tool's report at the device position: with the curtain's depth, or the position alone.
    std::vector<uint8_t> ToolReport(int x, int y, bool withDepth) const;
    // A report of a depth without position.
    static std::vector<uint8_t> DepthReport(double millimetres);

private:
    mutable std::mutex m_lock;  // guards everything below
    uint8_t m_status = 2;
    uint8_t m_aspectRatio = 1;
    uint8_t m_inches = 87;
    bool m_silent = false;
    double m_curtainHeight = 6.1;
    std::vector<int> m_controls;
};

}  // namespace zbtest
