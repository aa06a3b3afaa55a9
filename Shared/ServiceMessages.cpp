#include "ServiceMessages.h"

#include <iterator>

namespace {
// Indexed by message id; a null entry has no text.
const char* const kMessages[] = {
    nullptr,  // 0
    "Manages ZENTA Board devices.",  // 1
    "ERROR: Failed to write registry entry (%s).  Reason: (%s).",  // 2
    "ERROR: Failed to read registry entry (%s).  Reason: (%s).",  // 3
    "%s: ERROR: Cannot write data to the controller.  The LEDs will not function correctly.",  // 4
    "%s: ERROR: A ZENTA Board product could not be started because of insufficient available memory.",  // 5
    "%s has outdated drivers. Use the device manager to update the drivers to those provided in the installation directory.",  // 6
    "%s: Checksum - 0x%04x.",  // 7
    "%s: Hardware version - %s.",  // 8
    "Starting ZENTA Board software service %s.",  // 9
    "%s: Hardware Model: %s.",  // 10
    "%s: VOLTAGE WARNING: %s is too %s at %.02f V.",  // 11
    "low",  // 12
    "high",  // 13
    "%s: ERROR: %d spike(s) detected.",  // 14
    "%s: The device is a ZENTA Board product. Plug and Play string = ->%s<-",  // 15
    "%s: The device is not Plug and Play.",  // 16
    "%s: The device is a Pointrel. Pointrel is no longer supported. Plug and Play string = ->%s<-",  // 17
    "%s: The device is a serial mouse. Plug and Play string = ->%s<-",  // 18
    "%s: The device is a not a ZENTA Board. Plug and Play string = ->%s<-",  // 19
    "Stopping the ZENTA Board software service %s.",  // 20
    "The ZENTA Board software service generated a fault.",  // 21
    "%s",  // 22
    "%s: ZENTA Board for Flat-Panel Displays detected.",  // 23
    "Temporary",  // 24
    "Default Profile",  // 25
    "%s: Port detected at %s.",  // 26
    "The interactive whiteboard's size is undefined or there is no pen tray: all DIP switches off or no DIP switches.",  // 27
    nullptr,  // 28
    "%s: Firmware version: %d.%d.",  // 29
    "%s: ZENTA Podium lectern detected.",  // 30
    "%s: No data.  Port settings cannot be determined.",  // 31
    "%s: Port detected at %s after RTS reset.",  // 32
    "%s: ZENTA Board interactive whiteboard with Kavio technology detected.",  // 33
    "Board size is undefined: invalid DIP switch settings.",  // 34
    "Interactive whiteboard size is 47: DIP switches 1 and 2",  // 35
    "Interactive whiteboard size is 60: DIP switches 1 and 3",  // 36
    "Interactive whiteboard size is 72: DIP switches 2 and 3",  // 37
    "The interactive whiteboard's size is not defined.",  // 38
    "%s: Infrared Sensor Fault.",  // 39
    "%s: Product firmware version: %d.%d.",  // 40
    "%s: Frame mode is %s.",  // 41
    "%s: Plasma noise threshold set at %d.",  // 42
    "%s: Plasma noise threshold confirmation value at %d (type %s).",  // 43
    "%s: Electrode Measurement XM (X Minus) = %d.",  // 44
    "%s: Electrode Measurement YM (Y Minus) = %d.",  // 45
    "%s: Electrode Measurement YP (Y Plus) = %d.",  // 46
    "%s: Electrode Measurement XP (X Plus) = %d.",  // 47
    "%s: Voltage VA is OUT OF RANGE at %.02f V  (Range %.02f - %.02f).",  // 48
    "%s: Voltage VA is good at %.02f V  (Range %.02f - %.02f).",  // 49
    "%s: Voltage VD is OUT OF RANGE at %.02f V  (Range %.02f - %.02f).",  // 50
    "%s: Voltage VD is good at %.02f V  (Range %.02f - %.02f).",  // 51
    "%s: Voltage VS is OUT OF RANGE at %.02f V  (Range %.02f - %.02f).",  // 52
    "%s: Voltage VS is good at %.02f V  (Range %.02f - %.02f).",  // 53
    "%s: Voltage VP is OUT OF RANGE at %.02f V  (Range %.02f - %.02f).",  // 54
    "%s: Voltage VP is good at %.02f V  (Range %.02f - %.02f).",  // 55
    "%s: Stabilization delay value at %d (Range %d - %d, Default %d).",  // 56
    "%s: Stabilization delay value set under range.  Current value at %d (Range %d - %d, Default %d).",  // 57
    "%s: Stabilization delay value set over range.  Current value at %d (Range %d - %d, Default %d).",  // 58
    "%s: Sample delay value at %d (Range %d - %d, Default %d).",  // 59
    "%s: Sample delay value set under range.  Current value at %d (Range %d - %d, Default %d).",  // 60
    "%s: Sample delay value set over range.  Current value at %d (Range %d - %d, Default %d).",  // 61
    "%s: Step size value at %d (Range %d - %d, Default %d).",  // 62
    "%s: Step size value set under range.  Current value at %d (Range %d - %d, Default %d).",  // 63
    "%s: Step size value set over range.  Current value at %d (Range %d - %d, Default %d).",  // 64
    "%s: Contact delay value at %d (Range %d - %d, Default %d).",  // 65
    "%s: Contact delay value set under range.  Current value at %d (Range %d - %d, Default %d).",  // 66
    "%s: Contact delay value set over range.  Current value at %d (Range %d - %d, Default %d).",  // 67
    "%s: Baud rate change confirmation to %s.",  // 68
    "%s: QCX Mode change confirmation to %s.",  // 69
    "%s: Internal controller error (0x%02x, 0x%02x, 0x%02x).",  // 70
    "%s: Points per second rate value at %d (Range %d - %d, Default %d).",  // 71
    "%s: The ZENTA USB Adapter is not connected to the interactive whiteboard.",  // 72
    "%s: Tunewell detected (%s).",  // 73
    "%s: Tunewell checksum: 0x%04x.",  // 74
    "%s: Tunewell firmware version: %d.%d.",  // 75
    "%s: Tunewell hardware version: %d.%d.",  // 76
    "%s: Tunewell source: %s %s.",  // 77
    "%s: Tunewell brightness value at %d.",  // 78
    "%s: Tunewell contrast value at %d.",  // 79
    "%s: Tunewell volume is set to %d.",  // 80
    "%s: Tunewell set to internal computer.",  // 81
    "%s: Tunewell set to external computer.",  // 82
    "%s: Tunewell projector lamp ON.",  // 83
    "%s: Tunewell projector lamp OFF.",  // 84
    "%s: LED brightness value is set to %d",  // 85
    "%s: Hover is ON.",  // 86
    "%s: Hover is OFF.",  // 87
    "%s: Constant contact detected at %d,%d.",  // 88
    "%s: Tunewell fan off timer - %d minutes.",  // 89
    "%s: Tunewell lamp hours - %d hours.",  // 90
    "%s: Kavio reset baud confirmed.",  // 91
    "%s: XPort20 Module - %s.",  // 92
    "%s: Tunewell boot loader version: %d.%02d.",  // 93
    "%s: Kavio firmware version: application master - %s.",  // 94
    "%s: Kavio firmware version: bootloader master - %s.",  // 95
    "%s: Camera %d (%s) serial number: %s",  // 96
    "%s: Kavio firmware version: application camera %d  - %s.",  // 97
    "%s: Kavio firmware version: bootloader camera %d - %s.",  // 98
    "%s: Kavio Firmware Flash Percentage- %d.",  // 99
    "%s: Kavio Firmware Flash Succeeded",  // 100
    "%s: Kavio Firmware Flash Failed",  // 101
    "%s: Master (%s) serial number: %s",  // 102
    "%s: ZENTA USB Adapter Version Number - %s.",  // 103
    "%s: Set %s: %d",  // 104
    "%s: Camera %d: \tA to D -  \t\t%d ",  // 105
    "%s: Camera %d: \tGain - \t\t%d ",  // 106
    "%s: Camera %d: \tIntegration Time -  \t%d ",  // 107
    "%s: Camera %d: \tStart Column -  \t%d ",  // 108
    "%s: Camera %d: \tStart Row - \t%d ",  // 109
    "%s: Camera %d: \tFrame Delay - \t%d ",  // 110
    "%s: Camera %d: \tRow Delay - \t%d ",  // 111
    "%s: Contact (%d) \t Up/down (%d) \t Returning: (%d) \t CMAP[0] = %d -- CMAP[1] = %d -- CMAP[2] = %d",  // 112
    "%s: Flash device retry: %d",  // 113
    "%s: Firmware upgrade device %d, sectortarget %d , protocol %d.",  // 114
    "%s: Kavio camera enumeration started.",  // 115
    "%s: No firmware updates are available for the USB adapter cable.",  // 116
    "%s: No updates are available for the Kavio firmware.",  // 117
    "%s: This operation requires new firmware for the USB Adapter cable to support faster speeds (57600 baud).",  // 118
    "%s  The ZENTA Board interactive product connected to the USB Adapter Cable does not support 8N1 and cannot be used with the new firmware available for the USB Adapter Cable.",  // 119
    "%s: Kavio master error: camera %u sent bad checksum. Detail 0 = 0x%x, detail 1 = 0x%x.",  // 120
    "%s: Kavio master error 0x%x. Detail 0 = 0x%x, detail 1 = 0x%x.",  // 121
    "%s: Kavio camera %u error status, detail 0 = 0x%x, detail 1 = 0x%x.",  // 122
    "%s: Kavio camera %u error, BDMA overrun, detail 0 = 0x%x, detail 1 = 0x%x.",  // 123
    "%s: Kavio camera %u error, row overrun, detail 0 = 0x%x, detail 1 = 0x%x.",  // 124
    "%s: Kavio camera %u error, image processing overrun, detail 0 = 0x%x, detail 1 = 0x%x.",  // 125
    "%s: Kavio camera %u error, viewer overrun, detail 0 = 0x%x, detail 1 = 0x%x.",  // 126
    "%s: Kavio master error, camera %u bad checksum, detail 0 = 0x%x, detail 1 = 0x%x.",  // 127
    "%s: Kavio camera %u error I2C failed, detail 0 = 0x%x, detail 1 = 0x%x.",  // 128
    "%s: Kavio camera %u error 0x%x, detail 0 = 0x%x, detail 1 = 0x%x.",  // 129
    "%s: Kavio master error, camera %u silent, detail 0 = 0x%x, detail 1 = 0x%x.",  // 130
    "%s: Kavio camera enumeration completed.",  // 131
    "%s: Kavio camera calibration started.",  // 132
    "%s: Kavio camera calibration completed.",  // 133
    "%s: Kavio tracker mode started.",  // 134
    "%s: Kavio tracker mode stopped.",  // 135
    "%s: Kavio camera view started.",  // 136
    "%s: Kavio camera view stopped.",  // 137
    "%s: Kavio flashing wizard stopped.",  // 138
    "Error: The ZBSDK server could not be created. This can be caused by a problem with TCP/IP sockets. Verify that TCP/IP installed on this computer.",  // 139
    "master  ",  // 140
    "%s: Kavio System Type Identification %s: %d CAMERAS.",  // 141
    "%s: Kavio System Type Identification: ERROR",  // 142
    "camera 0",  // 143
    "camera 1",  // 144
    "camera 2",  // 145
    "camera 3",  // 146
    "%s: ZENTA Podium RK180 lectern detected.",  // 147
    "%s: Port detected for XY data.",  // 148
    "%s: Port detected for button data.",  // 149
    "%s: Device Version Number %d.",  // 150
    "%s: Kavio firmware version: manufacturing master - %s.",  // 151
    "%s: Kavio firmware version: manufacturing camera %d  - %s.",  // 152
    "%s: No tunewell card detected.",  // 153
    "%s: Kavio Camera %d reset %s %s.",  // 154
    "%s: Kavio Master reset %s %s.",  // 155
    "bootloader",  // 156
    "application code",  // 157
    "manufacturing code",  // 158
    "aborted",  // 159
    "%s: Kavio technology requires version %d.%d.%d or later of ZENTA Board software. You have %d.%d.%d.",  // 160
    "%s: Warning: Kavio technology requires %d.%d.%d or later of ZENTA Board software. You have %d.%d.%d and need to upgrade.",  // 161
    "%s: Multiple ZENTA Podium RK180 lecterns detected (%d)... searching...",  // 162
    "%s: Matching Button Port Found.",  // 163
    nullptr,  // 164
    "%s: Kavio camera error: Camera %u dark image (could be a failed LED strip). Detail 0 = 0x%x, detail 1 = 0x%x.",  // 165
    "%s: Kavio Master error, unrecognized command. Detail 0 = 0x%x, detail 1 = 0x%x.",  // 166
    "%s: Kavio %s %s checksum 0x%.4x",  // 167
    "%s: Tunewell check for upgrading %d",  // 168
    "%s: Tunewell firmware flash percentage %d",  // 169
    "%s: Tunewell firmware flash step %d",  // 170
    "%s: Tunewell firmware flash error %d",  // 171
    "%s: Device check for upgrading (firmware current version %x, file version %x)",  // 172
    "%s: Device firmware flash percentage %d",  // 173
    "%s: Device firmware flash step %d",  // 174
    "%s: Device firmware flash error %d",  // 175
    "%s: Board test message %d,%d",  // 176
    "%s: Firmware application version %d.%d.%d.%d",  // 177
    "%s: Firmware application checksum 0x%x",  // 178
    nullptr,  // 179
    "%s: Firmware Version 0x%x",  // 180
    "%s: Voltage %s is %s at %.02f V  (Range %.02f - %.02f).",  // 181
    "is %s at %.02f V  (Range %.02f - %.02f).",  // 182
    "%s: %s Sheet resistance  is %s at %d ohms  (Range %d - %d).",  // 183
    "is %s at %d ohms  (Range %d - %d).",  // 184
    "%s: Board size is %d inches",  // 185
};
}  // namespace

CAtlString MyLoadString(unsigned int id)
{
    if (id >= std::size(kMessages) || !kMessages[id])
        return CAtlString();
    return CAtlString(kMessages[id]);
}
