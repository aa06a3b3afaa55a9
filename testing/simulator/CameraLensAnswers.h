#pragma once
// Lens-parameter answers of a camera controller as the wizard's camera checks meet them: each
// request AC [request type, camera] is answered with the reply scripted for that camera (none:
// the camera stays silent), and LensCheckReply builds such replies: AC [reply type, camera, ...]
// with big-endian singles at the offsets given (counted from the reply type), zero elsewhere.
// Thread-safe.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "ControllerDialect.h"

namespace zbtest {

class CControllerSimulator;

// One float of a reply: its offset and value.
using LensValue = std::pair<size_t, float>;

// A reply of `length` bytes after the command byte (at least 2; values that would not fit are
// left out).
SimulatorReply LensCheckReply(uint8_t replyType, uint8_t camera, const std::vector<LensValue>& values,
                              size_t length);

class CCameraLensAnswers {
public:
    // Requests for `camera` are answered with `reply` from now on.
    void Script(uint8_t camera, SimulatorReply reply);
    // Requests for `camera` go unanswered.
    void Silence(uint8_t camera);

    std::vector<SimulatorReply> Answer(const std::vector<uint8_t>& payload) const;
    // The simulator's handler of command AC, keeping `answers` alive as long as it has it.
    static void Install(CControllerSimulator& simulator, const std::shared_ptr<CCameraLensAnswers>& answers);

private:
    mutable std::mutex m_lock;  // guards m_replies
    std::map<uint8_t, SimulatorReply> m_replies;
};

}  // namespace zbtest
