#pragma once
// The controller's side of the hardware alignment transfer: accepts or refuses alignment control
// commands, takes the streamed chunks of raw points (16), expected points (17) and coefficients
// (18) and the first form of expected points, and asks for what is still missing, as a
// protocol-2 controller does. Usable as the simulator's handlers (Install) or called directly.
// Thread-safe.

#include <mutex>
#include <vector>

#include "ControllerDialect.h"

namespace zbtest {

class CControllerSimulator;

class CAlignmentAnswers {
public:
    // The answer byte to alignment control: 2 accepts, 0 or 1 refuses.
    void SetControlAnswer(uint8_t answer);
    // Answers one host frame; no frames for a command it does not handle.
    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);
    void Install(CControllerSimulator& simulator);

    // What arrived: the images put together from the chunks, the control commands (state, flag,
    // count each), and whether a chunk ever named another remaining count than the one asked.
    std::vector<uint8_t> Image(uint8_t command) const;
    std::vector<std::vector<uint8_t>> Controls() const;
    bool Inconsistent() const;
    // The expected points of the first form, by index (x, y).
    std::vector<std::pair<int, int>> FirstFormPoints() const;
    int FirstFormPackets() const;

private:
    struct Stream {
        std::vector<uint8_t> image;
        int total = -1;
    };
    Stream& StreamOf(uint8_t command);
    const Stream* FindStream(uint8_t command) const;
    std::vector<SimulatorReply> TakeChunk(uint8_t command, const std::vector<uint8_t>& payload);

    mutable std::mutex m_lock;  // guards everything below
    uint8_t m_controlAnswer = 2;
    Stream m_streams[3];
    std::vector<std::vector<uint8_t>> m_controls;
    std::vector<std::pair<int, int>> m_firstForm;
    int m_firstFormPackets = 0;
    bool m_inconsistent = false;
};

}  // namespace zbtest
