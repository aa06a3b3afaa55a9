// Protocol-2 command senders that the status report, the model identification and the start-up
// schedule use. Each frames one command (form chosen by length); any thread.

#include "CSerialProtocol2StreamAnalyzer.h"

namespace {

// Pen-tray address of the Pellion pen trays: model 153, and the others.
constexpr unsigned char kPellionPentray153 = 22;
constexpr unsigned char kPellionPentray = 24;

}  // namespace

void CSerialProtocol2StreamAnalyzer::SendDeviceTypeQuery(unsigned char command)
{
    const unsigned char payload[] = {GetDeviceType()};
    FrameChecksumAndSendData(command, payload, 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendStatus()
{
    const unsigned char payload[] = {0x01};
    FrameChecksumAndSendData(0x00, payload, 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendSystemQuery()
{
    FrameChecksumAndSendData(0x01, nullptr, 0, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceInfoQuerySet(unsigned char address, unsigned char subAddress,
                                                            unsigned char item, bool remember)
{
    if (IsOrientInProgress())
        return;
    if (subAddress == 0 && (item == 1 || item == 2))
        ForgetDeviceInfoString(item);
    if (remember) {
        m_nDeviceAddress.store(address);
        m_nDeviceSubAddress.store(subAddress);
        m_nAwaitedItem.store(item);
    }
    const unsigned char payload[] = {address, subAddress, item};
    FrameChecksumAndSendData(0x80, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::RestoreOrientHardwareSetting()
{
    SendDeviceControlXYAlignmentCorrectionSuppression(GetSuppressHardwareAlignmentCorrection());
    SendDeviceControlProjectedMode(GetProjected());
}

void CSerialProtocol2StreamAnalyzer::SendPenToolStatus()
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (!ShouldModelNumberUseTargetedCommand(0x05, model)) {
        FrameChecksumAndSendData(0x05, nullptr, 0, protocol2::FRAME_BY_LENGTH);
        return;
    }
    if (IsPellionFamilyBasedOnModelNumber(model))
        SendQueryToolStatusCmd(model == 153 ? kPellionPentray153 : kPellionPentray, 0);
    else
        SendQueryToolStatusCmd(GetDeviceType(), 0);
}

void CSerialProtocol2StreamAnalyzer::SendQueryToolStatusCmd(unsigned char address, unsigned char sub)
{
    const unsigned char payload[] = {address, sub};
    FrameChecksumAndSendData(0xD5, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendQueryAspectRatio()
{
    FrameChecksumAndSendData(0x0D, nullptr, 0, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendQuerySpeakerVolumeControl()
{
    SendDeviceTypeQuery(0xA1);
}

void CSerialProtocol2StreamAnalyzer::SendQueryHeadsetVolumeControl()
{
    SendDeviceTypeQuery(0xA2);
}

void CSerialProtocol2StreamAnalyzer::SendQueryTemperatureReport()
{
    SendDeviceTypeQuery(0xA3);
}

void CSerialProtocol2StreamAnalyzer::SendQueryFanSpeedReport()
{
    SendDeviceTypeQuery(0xA4);
}

void CSerialProtocol2StreamAnalyzer::SendSet4Touch(bool on)
{
    const unsigned char payload[] = {GetDeviceType(), 0, 2, static_cast<unsigned char>(on ? 2 : 0)};
    FrameChecksumAndSendData(0xA0, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendSetLEDTargetedCmd(unsigned char values, unsigned char address,
                                                           unsigned char subAddress, unsigned char mask)
{
    const unsigned char payload[] = {address, subAddress, mask, values};
    FrameChecksumAndSendData(0xD7, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendSetFingerPenMode(int mode)
{
    const unsigned char deviceType = GetDeviceType();
    if (IsPellionFamilyBasedOnDeviceType(deviceType) || mode < 0 || mode > 3)
        return;
    // The value of each mode: Bellagon devices, others (0xFF: nothing sent).
    static const unsigned char kValues[4][2] = {{3, 0}, {1, 1}, {2, 3}, {0, 0xFF}};
    const unsigned char value = kValues[mode][IsBellagonFamilyBasedOnDeviceType(deviceType) ? 0 : 1];
    if (value == 0xFF)
        return;
    const unsigned char payload[] = {deviceType, 0, 3, value};
    FrameChecksumAndSendData(0xA0, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendErrorQuery(unsigned char deviceType, unsigned char deviceId,
                                                    unsigned char selector, unsigned short index)
{
    const unsigned char payload[] = {deviceType, deviceId, selector, static_cast<unsigned char>(index >> 8),
                                     static_cast<unsigned char>(index)};
    const bool indexed = selector == 0xFE && index != 0;
    FrameChecksumAndSendData(0x81, payload, indexed ? 5 : 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendAlignmentCapabilityQuery()
{
    FrameChecksumAndSendData(0x0E, nullptr, 0, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendQueryCoefficientAlignmentData()
{
    FrameChecksumAndSendData(0x12, nullptr, 0, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendQueryArbxCameraSettings2(unsigned char deviceType, unsigned char camera)
{
    const unsigned char payload[] = {deviceType, camera};
    FrameChecksumAndSendData(0xAC, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendPowerOverride(unsigned char deviceType, unsigned char value)
{
    const unsigned char payload[] = {deviceType, 0, value};
    FrameChecksumAndSendData(0x90, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendHalcyraTestCommand(unsigned char first, unsigned char second,
                                                            unsigned char third)
{
    const unsigned char payload[] = {first, second, third};
    FrameChecksumAndSendData(kHalcyraTestCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::PrepareAndSendHalcyraTestCommand(int code)
{
    const unsigned int bits = static_cast<unsigned int>(code);
    SendHalcyraTestCommand(static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 8),
                           static_cast<unsigned char>(bits));
}

void CSerialProtocol2StreamAnalyzer::SendQueryDeltaAngle(unsigned char camera)
{
    const unsigned char payload[] = {camera, 0};
    FrameChecksumAndSendData(kDeltaAngleQueryCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}
