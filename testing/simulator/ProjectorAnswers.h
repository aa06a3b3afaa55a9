#pragma once
// The interactive projector's side of the pen orientation, played on the simulator's handlers:
// alignment control 0F [command, 1, 0] is answered 0F [status] (2 unless scripted otherwise);
// a coefficient packet 12 [01 28, 0, confidence, 6 x 0, 30 doubles] is answered with a request
// for the rest (48 bytes unless scripted), and the rest 12 [n hi, n lo, doubles] with 12 [00 00];
// a refusal (12 [FF FF]) answers the next first packet when asked for. Each complete upload is
// kept with its confidence and the 36 coefficients it carried (doubles least significant byte
// first). The projector's pen positions come from a fixed map of the targets (PenPosition), mirrored
// left to right as the projector's camera sees the board.
// Thread-safe.

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "ControllerDialect.h"
#include "ControllerProfiles.h"

namespace zbtest {

class CControllerSimulator;

// A controller the service takes for the interactive projector (model 167): a quick standard
// protocol-2 controller of device type 0x68 whose device-control replies carry bit 0x04 and
// whose contacts are 16-bit positions (format 2).
Protocol2Profile QuickProjectorProfile();

class CProjectorAnswers {
public:
    struct Upload {
        int confidence = -1;
        int lengthField = -1;     // bytes 1-2 of the first packet
        size_t firstBytes = 0;    // the first packet's length, command byte included
        size_t restBytes = 0;     // the rest's length, command byte included; 0 before it came
        int restRequest = -1;     // bytes 1-2 of the rest
        std::vector<double> coefficients;  // 30, then 36 once the rest came
    };

    // The pen position (0..16383 each) the projector reports for a target at (X, Y) in 0..1.
    static std::pair<int, int> PenPosition(double X, double Y);

    void SetControlStatus(uint8_t status);
    // The byte count asked for after the next first packets.
    void SetRestRequest(int bytes);
    // The next first packet is refused with FF FF.
    void RefuseNext();

    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);
    void Install(CControllerSimulator& simulator);

    // Alignment control commands (byte 1 of each) in order of arrival.
    std::vector<int> Controls() const;
    std::vector<Upload> Uploads() const;

private:
    std::vector<SimulatorReply> TakeCoefficients(const std::vector<uint8_t>& payload);

    mutable std::mutex m_lock;  // guards everything below
    uint8_t m_status = 2;
    int m_restRequest = 48;
    bool m_refuseNext = false;
    bool m_restPending = false;
    std::vector<int> m_controls;
    std::vector<Upload> m_uploads;
};

}  // namespace zbtest
