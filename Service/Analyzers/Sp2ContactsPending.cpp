// What the contact reports call on the tool side and the camera side: pen-tray modes, pen tip
// switches, camera observations and calibration targets. Each body is written with its concern;
// until then they do nothing.

#include "CSerialProtocol2StreamAnalyzer.h"

void CSerialProtocol2StreamAnalyzer::HandleCurrentToolOperatingModeChange(unsigned char, unsigned char, int) {}
void CSerialProtocol2StreamAnalyzer::DoToolModeChangePellion(int, int, bool) {}

void CSerialProtocol2StreamAnalyzer::GetPellionPenTrayState(unsigned char& left, unsigned char& eraser,
                                                            unsigned char& right)
{
    left = eraser = right = 0;
}

void CSerialProtocol2StreamAnalyzer::AddPenTipSwitchDownToQueue(unsigned char) {}
void CSerialProtocol2StreamAnalyzer::MatchPenTipSwitchToContact() {}
void CSerialProtocol2StreamAnalyzer::MatchPenTipSwitchToCameraSensorData(bool) {}
void CSerialProtocol2StreamAnalyzer::ProcessPenTipSwitchUp(unsigned char) {}
void CSerialProtocol2StreamAnalyzer::HandleBellagonPenButtonStatus(unsigned char, bool) {}
void CSerialProtocol2StreamAnalyzer::DoToolOperatingModeChangeForBellagonPenButtonStatus(int, unsigned char, bool) {}
void CSerialProtocol2StreamAnalyzer::ProcessCameraData(CameraObservations&) {}
void CSerialProtocol2StreamAnalyzer::SendPellionTrianglesToViewer(CameraTargets&) {}
void CSerialProtocol2StreamAnalyzer::DecodeCalibratePointPellion(_TARGETINFO*) {}
