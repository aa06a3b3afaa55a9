// Protocol-2 LEDs (the board's, the Pellion pen tray's and the podium's) that show the current
// tool, and the small device services: volumes, temperature, fans, remote wake-up of the
// power-button module, the Kraitan power-button LED and the wireless-pen commands.

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"
#include "Sp2ToolMasks.h"

using namespace sp2;

namespace {

constexpr unsigned char kLedCommand = 0x07;
constexpr unsigned char kSpeakerCommand = 0xA1;
constexpr unsigned char kHeadsetCommand = 0xA2;
constexpr unsigned char kPowerButtonModule = 18;
constexpr unsigned char kWakeUpItem = 2;

// The LED of each tool on the board (command 7).
unsigned long BoardLed(unsigned long tool)
{
    switch (tool) {
    case kEraser:
        return 0x04;
    case kBlack:
        return 0x10;
    case kBlue:
        return 0x01;
    case kRed:
        return 0x08;
    case kGreen:
        return 0x02;
    default:
        return 0;
    }
}

// The LED of each tool on the Pellion pen tray; the eraser has none.
unsigned long PellionLed(unsigned long tool)
{
    switch (tool) {
    case 0:
        return 0x10;
    case kBlack:
        return 0x08;
    case kBlue:
        return 0x01;
    case kRed:
        return 0x04;
    case kGreen:
        return 0x02;
    default:
        return 0;
    }
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::UpdateLEDState()
{
    UpdateLEDStateForModel(GetProtocol2ModelNumber());
}

void CSerialProtocol2StreamAnalyzer::UpdateLEDStateForModel(unsigned char model)
{
    if (IsOrientInProgress() && m_bAlignmentTransferStarted.load())
        return;
    unsigned long base = model == 142 ? 0x80 : 0;
    if ((model == 152 || model == 154) && m_bDualMode.load()) {
        if (m_nSideATool == 0 || m_nSideBTool == 0) {
            UpdateLEDs(0);
            base |= 0x20;
        }
        UpdateLEDs(base | BoardLed(m_nSideATool) | BoardLed(m_nSideBTool));
        return;
    }
    const unsigned long tool = m_nCurrentTool;
    if (tool > kGreen)
        return;
    if (IsPellionFamilyBasedOnModelNumber(model)) {
        if (const unsigned long led = PellionLed(tool))
            UpdateLEDs(led);
        return;
    }
    if (tool == 0) {
        UpdateLEDs(0);
        UpdateLEDs(base | 0x20);
    } else if (const unsigned long led = BoardLed(tool)) {
        UpdateLEDs(base | led);
    }
}

void CSerialProtocol2StreamAnalyzer::UpdateLEDs(unsigned long byte)
{
    m_nLastLEDByte.store(byte);
    const unsigned char value = static_cast<unsigned char>(byte);
    if (IsPellionFamilyBasedOnModelNumber(GetProtocol2ModelNumber()))
        SendSetLEDTargetedCmd(value, PellionPentrayAddress(), 0, 0x0F);
    else
        SendSetLEDCmd(value);
}

void CSerialProtocol2StreamAnalyzer::SendSetLEDCmd(unsigned char byte)
{
    if (IsFPPodiumFamilyBasedOnModelNumber(GetProtocol2ModelNumber())) {
        SendSetLEDTargetedCmd(byte, GetDeviceType(), 0, 0xFF);
        return;
    }
    const unsigned char payload[] = {0xFF, byte};
    FrameChecksumAndSendData(kLedCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendSetLEDCmdOnOff(unsigned char led, bool on)
{
    const unsigned char value = on ? led : 0;
    if (IsFPPodiumFamilyBasedOnModelNumber(GetProtocol2ModelNumber())) {
        SendSetLEDTargetedCmd(value, GetDeviceType(), 0, led);
        return;
    }
    const unsigned char payload[] = {led, value};
    FrameChecksumAndSendData(kLedCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeLEDControl() {}

void CSerialProtocol2StreamAnalyzer::DecodeTargetedLEDControl()
{
    if (m_nTargetedLEDState == TargetedLed::Outstanding)
        m_nTargetedLEDState = TargetedLed::Acknowledged;
}

void CSerialProtocol2StreamAnalyzer::ResendLEDsAfterRefusal()
{
    if (m_nTargetedLEDState != TargetedLed::Refused)
        return;
    UpdateLEDState();
    m_nTargetedLEDState = TargetedLed::Outstanding;
    SP2_LOG(ZBLOG_DEBUG, L"%s: Resend the initial LED command since NAK response was received.",
            GetFriendlyPortName().GetString());
}

void CSerialProtocol2StreamAnalyzer::ControlLEDForLockedInkMode(bool on)
{
    if (!on) {
        m_nLockedInkLEDPattern = 0;
        UpdateLEDs(m_nLockedInkLEDBit);
        return;
    }
    UpdateLEDs(m_nLockedInkLEDPattern);
    unsigned long bit = 0;
    switch (m_nLockedInkButton) {
    case 2:
        bit = 0x01;
        break;
    case 4:
        bit = 0x02;
        break;
    case 8:
        bit = 0x04;
        break;
    case 16:
        bit = 0x08;
        break;
    default:
        break;
    }
    m_nLockedInkLEDPattern ^= bit;
    m_nLockedInkLEDBit = bit;
}

// --- volumes ---

void CSerialProtocol2StreamAnalyzer::SendSetSpeakerVolumeControl(unsigned char volume)
{
    const unsigned char payload[] = {GetDeviceType(), static_cast<unsigned char>(volume & 0x7F)};
    FrameChecksumAndSendData(kSpeakerCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeSpeakerVolumeControl()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 2, L"DecodeSpeakerVolumeControl"))
        return;
    SP2_LOG(ZBLOG_SERVICE, L"%s: Speaker volume %d", GetFriendlyPortName().GetString(), payload.At(1));
    OnVolumeControl(ZBSDK_VOLUME_SPEAKER, payload.At(1));
}

void CSerialProtocol2StreamAnalyzer::SendSetHeadsetVolumeControl(unsigned char volume1, unsigned char volume2,
                                                                 unsigned char volume3, unsigned char volume4)
{
    const unsigned char payload[] = {GetDeviceType(), static_cast<unsigned char>(volume1 & 0x7F),
                                     static_cast<unsigned char>(volume2 & 0x7F),
                                     static_cast<unsigned char>(volume3 & 0x7F),
                                     static_cast<unsigned char>(volume4 & 0x7F)};
    FrameChecksumAndSendData(kHeadsetCommand, payload, 5, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeHeadsetVolumeControl()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 5, L"DecodeHeadsetVolumeControl"))
        return;
    for (int headset = 1; headset <= 4; ++headset) {
        const unsigned char byte = payload.At(headset);
        const bool changed = (byte & 0x80) != 0;
        const unsigned char volume = byte & 0x7F;
        SP2_LOG(ZBLOG_SERVICE, L"%s: Headset %d volume %s %d", GetFriendlyPortName().GetString(), headset,
                changed ? L"has changed to" : L"remains at", volume);
        if (changed || m_bFirstHeadsetReport)
            OnVolumeControl(static_cast<_ZBSDK_VOLUME_DEVICE>(headset), volume);
    }
    m_bFirstHeadsetReport = false;
}

// --- temperature and fans ---

void CSerialProtocol2StreamAnalyzer::DecodeTemperatureReport()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeTemperatureReport"))
        return;
    SP2_LOG(ZBLOG_SERVICE, L"%s: temperatures: master board = %d celsius, power supply = %d celsius.",
            GetFriendlyPortName().GetString(), payload.At(1), payload.At(2));
}

void CSerialProtocol2StreamAnalyzer::DecodeFanSpeedReport()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 8, L"DecodeFanSpeedReport"))
        return;
    const CAtlString port = GetFriendlyPortName();
    SP2_LOG(ZBLOG_SERVICE, L"%s: fan speed setting is %d", port.GetString(), payload.At(1));
    for (int fan = 1; fan <= 3; ++fan) {
        const int at = 2 + 2 * (fan - 1);
        const unsigned int speed = static_cast<unsigned int>(payload.BigEndianAt(at, 2));
        if (speed == 0xFFFF)
            SP2_LOG(ZBLOG_SERVICE, L"%s: fan %d not installed", port.GetString(), fan);
        else
            SP2_LOG(ZBLOG_SERVICE, L"%s: fan %d's speed is %d rpm", port.GetString(), fan, speed);
    }
}

// --- remote wake-up of the power-button module ---

void CSerialProtocol2StreamAnalyzer::QueryRemoteWakeUpControl(unsigned char address, unsigned char subAddress,
                                                              unsigned char item)
{
    const unsigned char payload[] = {address, subAddress, item};
    FrameChecksumAndSendData(kHeadsetCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendRemoteWakeUpControl(unsigned char address, unsigned char subAddress,
                                                             unsigned char item, bool on)
{
    const unsigned char payload[] = {address, subAddress, item, static_cast<unsigned char>(on ? 1 : 0)};
    FrameChecksumAndSendData(kHeadsetCommand, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeRemoteWakeUpControl()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 4, L"DecodeRemoteWakeUpControl"))
        return;
    // The module's wake-up item is kept switched on.
    if (payload.At(0) == kPowerButtonModule && payload.At(1) == 0 && payload.At(2) == kWakeUpItem &&
        payload.At(3) == 0)
        SendRemoteWakeUpControl(kPowerButtonModule, 0, kWakeUpItem, true);
}

// --- Kraitan power-button LED ---

void CSerialProtocol2StreamAnalyzer::SendSetKraitanPowerButtonLED(unsigned short first, unsigned short second,
                                                                  unsigned short third, unsigned char onTime,
                                                                  unsigned char offTime)
{
    const unsigned char model = GetProtocol2ModelNumber();
    if ((model != 143 && model != 152 && model != 154) || m_bKraitanButtonsSuppressed.load())
        return;
    const auto high = [](unsigned short value) { return static_cast<unsigned char>((value >> 8) & 0x0F); };
    const auto low = [](unsigned short value) { return static_cast<unsigned char>(value & 0xFF); };
    const unsigned char payload[] = {kPowerButtonModule, 0, 15, high(first), low(first), high(second), low(second),
                                     high(third), low(third), onTime, offTime};
    FrameChecksumAndSendData(kSpeakerCommand, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

// --- wireless pens ---

void CSerialProtocol2StreamAnalyzer::SendQueryIrPenStatus(unsigned char value)
{
    if (IsBellagonFamilyBasedOnModelNumber(GetProtocol2ModelNumber())) {
        const unsigned char payload[] = {GetDeviceType(), 0, value};
        FrameChecksumAndSendData(kIrPenCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
        return;
    }
    const unsigned char payload[] = {2, 0};
    FrameChecksumAndSendData(kIrPenCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendSetIrPenStatus(unsigned char subCommand, unsigned char value1,
                                                        unsigned char value2)
{
    if (!IsBellagonFamilyBasedOnModelNumber(GetProtocol2ModelNumber()) || subCommand > 2)
        return;
    const unsigned char payload[] = {GetDeviceType(), 0, subCommand, value1, value2};
    FrameChecksumAndSendData(kIrPenCommand, payload, subCommand == 0 ? 5 : 4, protocol2::FRAME_BY_LENGTH);
}
