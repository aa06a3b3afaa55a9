// Decoders and actions of the other protocol-2 concerns (contacts, tools, LEDs, device information,
// alignment, calibration, errors, statistics, firmware, diagnostics). Each is routed or called
// already; its body is written with its concern.

#include "CSerialProtocol2StreamAnalyzer.h"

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

void CSerialProtocol2StreamAnalyzer::DecodeCalibrationData()
{
    NotDecodedYet(L"DecodeCalibrationData");
}

void CSerialProtocol2StreamAnalyzer::DecodeQuerySecurity()
{
    NotDecodedYet(L"DecodeQuerySecurity");
}

void CSerialProtocol2StreamAnalyzer::DecodeDebugText()
{
    NotDecodedYet(L"DecodeDebugText");
}

void CSerialProtocol2StreamAnalyzer::DecodeReboot()
{
    NotDecodedYet(L"DecodeReboot");
}

void CSerialProtocol2StreamAnalyzer::DecodeWatchdogTest()
{
    NotDecodedYet(L"DecodeWatchdogTest");
}

void CSerialProtocol2StreamAnalyzer::DecodeCommandQvtControl()
{
    NotDecodedYet(L"DecodeCommandQvtControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioDeviceControl()
{
    NotDecodedYet(L"DecodeKavioDeviceControl");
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

void CSerialProtocol2StreamAnalyzer::DecodeDTBCColumn()
{
    NotDecodedYet(L"DecodeDTBCColumn");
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

void CSerialProtocol2StreamAnalyzer::DecodeKavioLensPara()
{
    NotDecodedYet(L"DecodeKavioLensPara");
}

void CSerialProtocol2StreamAnalyzer::DecodeBezelInfo()
{
    NotDecodedYet(L"DecodeBezelInfo");
}

void CSerialProtocol2StreamAnalyzer::KavioInfoTest(unsigned char, unsigned char, unsigned char) {}

void CSerialProtocol2StreamAnalyzer::CameraInfo(unsigned char) {}

void CSerialProtocol2StreamAnalyzer::SensorInfo(unsigned char, unsigned char) {}

void CSerialProtocol2StreamAnalyzer::OrvaneTest(unsigned char) {}
