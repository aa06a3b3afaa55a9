#pragma once
// What the protocol-2 tool, LED and device-information decoders share: the tool masks, the
// device clock, the settings door and a big-endian word of a payload.

#include <cstdint>

#include "CGlobals.h"
#include "IDeviceClock.h"
#include "Protocol2Frame.h"

namespace sp2 {

// The tool of the board test message.
constexpr unsigned char kTestMsgTool = 24;

constexpr unsigned long kEraser = 1;
constexpr unsigned long kBlack = 2;
constexpr unsigned long kBlue = 4;
constexpr unsigned long kRed = 8;
constexpr unsigned long kGreen = 16;

// The wireless-pen command of the LED and pen-tray senders.
constexpr unsigned char kIrPenCommand = 0xAB;

// The big-endian 16-bit value at `at` (0 for bytes outside the payload).
inline unsigned short Word(const protocol2::PayloadView& payload, int at)
{
    return static_cast<unsigned short>(payload.BigEndianAt(at, 2));
}

}  // namespace sp2
