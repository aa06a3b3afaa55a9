// What the contact reports call on the camera side: pen tip switches, camera observations and
// calibration targets. Each body is written with its concern;
// until then they do nothing.

#include "CSerialProtocol2StreamAnalyzer.h"

void CSerialProtocol2StreamAnalyzer::AddPenTipSwitchDownToQueue(unsigned char) {}
void CSerialProtocol2StreamAnalyzer::MatchPenTipSwitchToContact() {}
void CSerialProtocol2StreamAnalyzer::MatchPenTipSwitchToCameraSensorData(bool) {}
void CSerialProtocol2StreamAnalyzer::ProcessPenTipSwitchUp(unsigned char) {}
void CSerialProtocol2StreamAnalyzer::HandleBellagonPenButtonStatus(unsigned char, bool) {}
void CSerialProtocol2StreamAnalyzer::DoToolOperatingModeChangeForBellagonPenButtonStatus(int, unsigned char, bool) {}
void CSerialProtocol2StreamAnalyzer::ProcessCameraData(CameraObservations&) {}
void CSerialProtocol2StreamAnalyzer::SendPellionTrianglesToViewer(CameraTargets&) {}
