#pragma once
// What a legacy controller's display tool bar and camera bar answer (commands 0x80/0x81 and
// 0xB0 to 0xCD), kept apart from the controller itself. No threads: the dialect calls it under
// the simulator's state lock.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LegacyCodec.h"

namespace zbtest {

// A display tool bar beside the controller.
struct LegacyDisplayBar {
    uint8_t projector = 3;              // projector type code (0 = none)
    uint16_t firmware = 0x0301;         // major << 8 | minor
    uint16_t hardwareModel = 0x0102;
    uint16_t checksum = 0x1234;
    uint16_t bootVersion = 0x0104;
    uint16_t lampHours = 300;
    uint8_t source = 6;
    bool power = true;
    std::map<uint8_t, uint8_t> values = {{0x05, 40}, {0x06, 50}, {0x07, 60}, {0x0C, 1}, {0x11, 2}};
};

// A camera bar: its cameras' identity, EPROM areas and the raw readings of the touches it plays.
struct LegacyCameraBar {
    uint8_t cameras = 4;                          // 2, 3 or 4
    uint16_t firmware = 0x0205;                   // every camera's and the controller's, major << 8 | minor
    std::map<uint8_t, std::string> serials;       // EPROM serial area by target (text, 0, second text)
    std::array<std::array<int16_t, 16>, 4> calibration{};  // each camera's calibration record
    // One set of readings per touch (kinds 0 and 1 of cameras 0 to 3 alike), played one set each
    // time point-find is switched on.
    std::vector<std::array<int16_t, 4>> touches;
};

class CLegacyBarAnswers {
public:
    CLegacyBarAnswers(const LegacyDisplayBar* displayBar, const LegacyCameraBar* cameraBar);

    // The answers to a heard payload; false when neither bar answers its command.
    bool Answer(const LegacyPayload& heard, std::vector<LegacyPayload>& replies);
    const LegacyCameraBar& CameraBar() const { return m_cameraBar; }

private:
    bool AnswerDisplayBar(const LegacyPayload& heard, std::vector<LegacyPayload>& replies);
    bool AnswerCameraBar(const LegacyPayload& heard, std::vector<LegacyPayload>& replies);
    void AnswerEpromRead(uint8_t target, uint8_t kind, std::vector<LegacyPayload>& replies) const;
    void EpromWrite(uint8_t target, uint8_t address, uint8_t byte);
    std::vector<uint8_t> Cameras(uint8_t target) const;

    bool m_hasDisplayBar;
    bool m_hasCameraBar;
    LegacyDisplayBar m_displayBar;
    LegacyCameraBar m_cameraBar;
    size_t m_nextTouch = 0;
    uint8_t m_writeKind = 0xFF; // the EPROM area being written, 0xFF none
};

}  // namespace zbtest
