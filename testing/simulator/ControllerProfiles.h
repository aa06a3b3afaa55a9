#pragma once
// What a simulated controller is and answers: one profile per protocol. Plain values; the
// simulator copies its profile when it is made.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "LegacyBars.h"

namespace zbtest {

class ILegacyBarFlash;

// Device information is looked up by (address, sub-address, item) as the host asks for it.
using DeviceInfoKey = std::tuple<uint8_t, uint8_t, uint8_t>;

// One mode-switch threshold answer: pen/finger and finger/eraser (minimum and maximum for the
// range answer).
struct ModeSwitchThresholds {
    uint16_t penFinger = 0;
    uint16_t fingerEraser = 0;
};

struct Protocol2Profile {
    uint8_t deviceType = 0x01;         // d0 of status reports and system query replies
    int baud = 19200;                  // the only host line rate answered; 0: any rate
    int contactFormat = 0;             // device-data layout 0..3
    uint8_t deviceDataCommand = 0x04;  // 0x04, or 0xD4 (whose format 3 stream begins 2 bytes later)
    bool wideFormat3 = false;          // format 3 positions as 16-bit items (0x02), else 12-bit (0x01)
    bool longDeviceControl = false;    // device-control replies carry the second control byte
    uint8_t controlBytes[2] = {0x10, 0x00};
    uint8_t statusBits = 0x00;         // status bits beside the contact bits (0x10: needs calibration...)
    int levelByte = -1;                // d2 of every status report when 0..255
    int statusIntervalMs = 1000;       // unasked status reports, until the host's first request
    int statusReplyPauseMs = 20;       // pause before the report that answers a request
    std::vector<std::pair<uint8_t, uint8_t>> attachedDevices;  // system query: (device type, count)
    std::map<DeviceInfoKey, std::vector<uint8_t>> deviceInfo;  // items 1, 2, 13: the text
    size_t stringChunk = 8;                                    // characters per text reply
    std::map<uint8_t, std::vector<uint8_t>> capabilities;      // page -> capability bytes
    std::map<uint8_t, std::vector<uint8_t>> testData;          // selector -> value bytes
    uint8_t boardSizeInches = 77;
    uint8_t aspectRatio = 1;
    uint8_t trayMask = 0;
    uint8_t buttonMask = 0;
    bool targetedTray = false;  // tray changes as command 0xD5 to `trayAddress`, else command 0x05
    uint8_t trayAddress = 0x10;
    // The display's video input of each of its three USB inputs (room control 0x90, sub-command
    // 4), in controller codes; empty: the display has none and such requests go unanswered.
    std::vector<uint8_t> usbVideoMap;
    // The mode-switch thresholds by query kind: 0 the current pair, 1 the range, 2 the defaults.
    // Kind 3 sets the current pair.
    std::map<uint8_t, ModeSwitchThresholds> modeSwitchThresholds = {
        {0, {500, 200}}, {1, {351, 1100}}, {2, {500, 200}}};
    // The thresholds travel as A1 [device type, 0, flag, kind, ...] (the resistive model 154),
    // else as 33 [kind, ...].
    bool thresholdsOnA1 = false;
};

// A controller of `deviceType` with a pen tray and an answer for every query of the host's
// start-up schedule: texts, versions and checksums of itself and of its pen tray, capabilities
// and resistive-board test data.
Protocol2Profile StandardProtocol2Profile(uint8_t deviceType = 0x01);
// The standard controller at whatever rate the host's port opens with, reporting its status
// every 200 ms until asked and answering requests after 5 ms: for tests of a board on the line.
Protocol2Profile QuickStandardProtocol2Profile(uint8_t deviceType = 0x01);

// A camera board of the family with the newer pen tray (device type 0x63): its tray, at address
// 24, reports its pens and buttons as targeted frames. The tray's tool bits are these; its button
// bits 1 to 4 are the blue, green, red and black pen buttons.
struct NewerPenTray {
    static constexpr uint8_t kDeviceType = 0x63;
    static constexpr uint8_t kAddress = 24;
    static constexpr uint8_t kRightPen = 0x01;
    static constexpr uint8_t kEraser = 0x02;
    static constexpr uint8_t kLeftPen = 0x04;
};
// That board, quick as QuickStandardProtocol2Profile.
Protocol2Profile QuickNewerPenTrayProfile();

struct LegacyProfile {
    int frameMode = 1;             // the mode the controller sends in until told otherwise
    int baud = 9600;               // the only host line rate answered; 0: any rate
    int statusIntervalMs = 1000;   // one status report per interval
    uint8_t statusCommand = 0x14;  // 0x13 QC1, 0x14 QC4, 0xA4 QC6
    uint8_t qc6SizeBits = 0x03;    // board-size bits 0-2 of d1 in QC6 reports
    // Diagnostic answers (command 0x16) by sub-code: value = d3 << 8 | d2.
    std::map<uint8_t, uint16_t> diagnostics = {
        {0x00, 0x9115},      // checksum
        {0x01, 0x0701},      // software version 7.1
        {0x02, 0x8705},      // model 0x87, number 5
        {0x0B, 0x0000},      // no PND card
        {0x0D, 0x6331},      // hardware version "c", "1"
    };
    // The bars beside the controller, when it has them.
    std::optional<LegacyDisplayBar> displayBar;
    std::optional<LegacyCameraBar> cameraBar;
    // The bars' flash personalities (LegacyBarFlash.h), offered every frame first; shared with
    // the test that reads what they were written.
    std::vector<std::shared_ptr<ILegacyBarFlash>> barFlash;
};

// The rate of a legacy baud code 1..7 (1200 to 57600); 0 for other codes.
int LegacyBaudRate(uint8_t code);

}  // namespace zbtest
