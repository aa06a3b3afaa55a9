// Decoders and actions of the other protocol-2 concerns (contacts, tools, LEDs, device information,
// alignment, calibration, errors, statistics, firmware, diagnostics). Each is routed or called
// already; its body is written with its concern.

#include "CSerialProtocol2StreamAnalyzer.h"

void CSerialProtocol2StreamAnalyzer::DecodeSystemQuery()
{
    NotDecodedYet(L"DecodeSystemQuery");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawDeviceDataReport()
{
    NotDecodedYet(L"DecodeRawDeviceDataReport");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawDataFulcra()
{
    NotDecodedYet(L"DecodeRawDataFulcra");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawData()
{
    NotDecodedYet(L"DecodeRawData");
}

void CSerialProtocol2StreamAnalyzer::DecodeCalibratePoint()
{
    NotDecodedYet(L"DecodeCalibratePoint");
}

void CSerialProtocol2StreamAnalyzer::DecodePenToolStatus()
{
    NotDecodedYet(L"DecodePenToolStatus");
}

void CSerialProtocol2StreamAnalyzer::DecodeButtonStatus()
{
    NotDecodedYet(L"DecodeButtonStatus");
}

void CSerialProtocol2StreamAnalyzer::DecodeLEDControl()
{
    NotDecodedYet(L"DecodeLEDControl");
}

void CSerialProtocol2StreamAnalyzer::DecodePointRate()
{
    NotDecodedYet(L"DecodePointRate");
}

void CSerialProtocol2StreamAnalyzer::DecodeDeadZoneFilterSize()
{
    NotDecodedYet(L"DecodeDeadZoneFilterSize");
}

void CSerialProtocol2StreamAnalyzer::DecodeDoubleClickFilter()
{
    NotDecodedYet(L"DecodeDoubleClickFilter");
}

void CSerialProtocol2StreamAnalyzer::DecodeSetBoardSize()
{
    NotDecodedYet(L"DecodeSetBoardSize");
}

void CSerialProtocol2StreamAnalyzer::DecodeSetAspectRatio()
{
    NotDecodedYet(L"DecodeSetAspectRatio");
}

void CSerialProtocol2StreamAnalyzer::DecodeAlignmentCapabilityQuery()
{
    NotDecodedYet(L"DecodeAlignmentCapabilityQuery");
}

void CSerialProtocol2StreamAnalyzer::DecodeAlignmentControl()
{
    NotDecodedYet(L"DecodeAlignmentControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawDataPoint()
{
    NotDecodedYet(L"DecodeRawDataPoint");
}

void CSerialProtocol2StreamAnalyzer::DecodeExpectedScreenCoordinateData()
{
    NotDecodedYet(L"DecodeExpectedScreenCoordinateData");
}

void CSerialProtocol2StreamAnalyzer::DecodeExpectedScreenCoordinateDataWithBytesRemaining()
{
    NotDecodedYet(L"DecodeExpectedScreenCoordinateDataWithBytesRemaining");
}

void CSerialProtocol2StreamAnalyzer::DecodeCoefficientAlignmentData()
{
    NotDecodedYet(L"DecodeCoefficientAlignmentData");
}

void CSerialProtocol2StreamAnalyzer::DecodeMasterInterfaceSwitch()
{
    NotDecodedYet(L"DecodeMasterInterfaceSwitch");
}

void CSerialProtocol2StreamAnalyzer::DecodePassThroughSwitch()
{
    NotDecodedYet(L"DecodePassThroughSwitch");
}

void CSerialProtocol2StreamAnalyzer::DecodePassThroughData()
{
    NotDecodedYet(L"DecodePassThroughData");
}

void CSerialProtocol2StreamAnalyzer::DecodeMultiTouchAngleReport()
{
    NotDecodedYet(L"DecodeMultiTouchAngleReport");
}

void CSerialProtocol2StreamAnalyzer::DecodeCurrentToolOperatingMode()
{
    NotDecodedYet(L"DecodeCurrentToolOperatingMode");
}

void CSerialProtocol2StreamAnalyzer::DecodeCalibrationData()
{
    NotDecodedYet(L"DecodeCalibrationData");
}

void CSerialProtocol2StreamAnalyzer::DecodeQuerySecurity()
{
    NotDecodedYet(L"DecodeQuerySecurity");
}

void CSerialProtocol2StreamAnalyzer::DecodeModeSwitchingThreshold()
{
    NotDecodedYet(L"DecodeModeSwitchingThreshold");
}

void CSerialProtocol2StreamAnalyzer::DecodeModeSwitchingToolSize()
{
    NotDecodedYet(L"DecodeModeSwitchingToolSize");
}

void CSerialProtocol2StreamAnalyzer::DecodeDebugText()
{
    NotDecodedYet(L"DecodeDebugText");
}

void CSerialProtocol2StreamAnalyzer::DecodeArbxBounding()
{
    NotDecodedYet(L"DecodeArbxBounding");
}

void CSerialProtocol2StreamAnalyzer::DecodeDeviceInfoQuerySet()
{
    NotDecodedYet(L"DecodeDeviceInfoQuerySet");
}

void CSerialProtocol2StreamAnalyzer::DecodeErrorQuery()
{
    NotDecodedYet(L"DecodeErrorQuery");
}

void CSerialProtocol2StreamAnalyzer::DecodeErrorStatusClear()
{
    NotDecodedYet(L"DecodeErrorStatusClear");
}

void CSerialProtocol2StreamAnalyzer::DecodeReboot()
{
    NotDecodedYet(L"DecodeReboot");
}

void CSerialProtocol2StreamAnalyzer::DecodeEEPromRead()
{
    NotDecodedYet(L"DecodeEEPromRead");
}

void CSerialProtocol2StreamAnalyzer::DecodeWatchdogTest()
{
    NotDecodedYet(L"DecodeWatchdogTest");
}

void CSerialProtocol2StreamAnalyzer::DecodeSecurityLevel()
{
    NotDecodedYet(L"DecodeSecurityLevel");
}

void CSerialProtocol2StreamAnalyzer::DecodeCommandQvtControl()
{
    NotDecodedYet(L"DecodeCommandQvtControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeKraitanButton()
{
    NotDecodedYet(L"DecodeKraitanButton");
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioDeviceControl()
{
    NotDecodedYet(L"DecodeKavioDeviceControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeSpeakerVolumeControl()
{
    NotDecodedYet(L"DecodeSpeakerVolumeControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeDeltaAngle()
{
    NotDecodedYet(L"DecodeDeltaAngle");
}

void CSerialProtocol2StreamAnalyzer::DecodeRemoteWakeUpControl()
{
    NotDecodedYet(L"DecodeRemoteWakeUpControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeHeadsetVolumeControl()
{
    NotDecodedYet(L"DecodeHeadsetVolumeControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeTemperatureReport()
{
    NotDecodedYet(L"DecodeTemperatureReport");
}

void CSerialProtocol2StreamAnalyzer::DecodeFanSpeedReport()
{
    NotDecodedYet(L"DecodeFanSpeedReport");
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioSensorControl()
{
    NotDecodedYet(L"DecodeKavioSensorControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeFindBezelStartRow()
{
    NotDecodedYet(L"DecodeFindBezelStartRow");
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioPixelRequest()
{
    NotDecodedYet(L"DecodeKavioPixelRequest");
}

void CSerialProtocol2StreamAnalyzer::DecodeBellagonIrPenStatus()
{
    NotDecodedYet(L"DecodeBellagonIrPenStatus");
}

void CSerialProtocol2StreamAnalyzer::DecodeIrPenStatus()
{
    NotDecodedYet(L"DecodeIrPenStatus");
}

void CSerialProtocol2StreamAnalyzer::DecodeImageSizeControl()
{
    NotDecodedYet(L"DecodeImageSizeControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeSystemControl()
{
    NotDecodedYet(L"DecodeSystemControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawColumnSwitch()
{
    NotDecodedYet(L"DecodeRawColumnSwitch");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawColumn()
{
    NotDecodedYet(L"DecodeRawColumn");
}

void CSerialProtocol2StreamAnalyzer::DecodeDiagnosticData()
{
    NotDecodedYet(L"DecodeDiagnosticData");
}

void CSerialProtocol2StreamAnalyzer::DecodeDTBCColumn()
{
    NotDecodedYet(L"DecodeDTBCColumn");
}

void CSerialProtocol2StreamAnalyzer::DecodeTargetedToolStatus()
{
    NotDecodedYet(L"DecodeTargetedToolStatus");
}

void CSerialProtocol2StreamAnalyzer::DecodeTargetedButtonStatus()
{
    NotDecodedYet(L"DecodeTargetedButtonStatus");
}

void CSerialProtocol2StreamAnalyzer::DecodeTargetedLEDControl()
{
    NotDecodedYet(L"DecodeTargetedLEDControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeTriangulationCtrl()
{
    NotDecodedYet(L"DecodeTriangulationCtrl");
}

void CSerialProtocol2StreamAnalyzer::DecodeTriangulationData()
{
    NotDecodedYet(L"DecodeTriangulationData");
}

void CSerialProtocol2StreamAnalyzer::DecodeHalcyraTest()
{
    NotDecodedYet(L"DecodeHalcyraTest");
}

void CSerialProtocol2StreamAnalyzer::DecodeRequestFirmwareUpgrade()
{
    NotDecodedYet(L"DecodeRequestFirmwareUpgrade");
}

void CSerialProtocol2StreamAnalyzer::DecodeFlashFilepointer()
{
    NotDecodedYet(L"DecodeFlashFilepointer");
}

void CSerialProtocol2StreamAnalyzer::DecodeFlashDataTransfer()
{
    NotDecodedYet(L"DecodeFlashDataTransfer");
}

void CSerialProtocol2StreamAnalyzer::DecodeFlashChecksumRequest()
{
    NotDecodedYet(L"DecodeFlashChecksumRequest");
}

void CSerialProtocol2StreamAnalyzer::DecodeRequestBootloaderUpgrade()
{
    NotDecodedYet(L"DecodeRequestBootloaderUpgrade");
}

void CSerialProtocol2StreamAnalyzer::DecodeFactoryDefaultsReset()
{
    NotDecodedYet(L"DecodeFactoryDefaultsReset");
}

void CSerialProtocol2StreamAnalyzer::DecodeNegativeAckError()
{
    NotDecodedYet(L"DecodeNegativeAckError");
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioLensPara()
{
    NotDecodedYet(L"DecodeKavioLensPara");
}

void CSerialProtocol2StreamAnalyzer::DecodeBezelInfo()
{
    NotDecodedYet(L"DecodeBezelInfo");
}

void CSerialProtocol2StreamAnalyzer::UpdateLEDState() {}

int CSerialProtocol2StreamAnalyzer::UpdateToolState(unsigned long, int, bool, int, bool, int)
{
    return 0;
}

void CSerialProtocol2StreamAnalyzer::UpdateButtonState(unsigned long) {}

void CSerialProtocol2StreamAnalyzer::ControlLEDForLockedInkMode(bool) {}

void CSerialProtocol2StreamAnalyzer::InitBellagonMultiTouch() {}

void CSerialProtocol2StreamAnalyzer::KavioInfoTest(unsigned char, unsigned char, unsigned char) {}

void CSerialProtocol2StreamAnalyzer::CameraInfo(unsigned char) {}

void CSerialProtocol2StreamAnalyzer::SensorInfo(unsigned char, unsigned char) {}

void CSerialProtocol2StreamAnalyzer::OrvaneTest(unsigned char) {}
