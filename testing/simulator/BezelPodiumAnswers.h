#pragma once
// Controllers of the bezel-touch board (model 154) and of the first podium generation (models 160
// and 161), quick as QuickStandardProtocol2Profile, and the podium's answer to its retry query:
// B3 [type, 00, 81] is answered B3 [type, 00, 81, answer], the answer 0 (no further pass) unless
// scripted. Status reports of kind 0E are the test's to send (SendFrame(0x0E, {flags, 0})).
// Thread-safe.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "ControllerDialect.h"
#include "ControllerProfiles.h"

namespace zbtest {

class CControllerSimulator;

// A bezel-touch controller (device type 0x61) whose capabilities report dual touch or not.
Protocol2Profile QuickBezelTouchProfile(bool dualTouch);
// A podium controller of model 160 (device type 0x6E) or 161 (0x70).
Protocol2Profile QuickPodiumProfile(int model);

class CPodiumAnswers {
public:
    static constexpr uint8_t kRetryCommand = 0xB3;
    static constexpr uint8_t kRetryTag = 0x81;

    // The answers of the next queries, in order; after them 0.
    void AnswerNext(std::vector<uint8_t> answers);
    std::vector<SimulatorReply> Answer(const std::vector<uint8_t>& payload);
    void Install(CControllerSimulator& simulator);
    // The device type byte of each retry query, in order of arrival.
    std::vector<int> Queries() const;

private:
    mutable std::mutex m_lock;  // guards everything below
    std::deque<uint8_t> m_answers;
    std::vector<int> m_queries;
};

}  // namespace zbtest
