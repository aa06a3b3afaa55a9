// The marker dialog's work on bubbles and the capture that is not built yet: each of these least
// forms does nothing, so the dialog's events and messages reach them already. No bubble or capture
// controller is ever made meanwhile.

#include "CMarkerDlg.h"

void CMarkerDlg::ShowRightClickBubble(int, int) {}

void CMarkerDlg::ShowFulcraBubble(int, int) {}

void CMarkerDlg::ShowBatteryBubble(int, int) {}

void CMarkerDlg::ShowRestoreCallout(int, QWidget*) {}

void CMarkerDlg::HideCallout() {}

void CMarkerDlg::HideStatusBubble() {}

void CMarkerDlg::HideFulcraBubble() {}

void CMarkerDlg::HideBatteryBubble() {}

CCaptureController* CMarkerDlg::CreateCaptureController()
{
    return nullptr;
}

void CMarkerDlg::CaptureScreen(CPoint) {}

void CMarkerDlg::DeleteCaptureController()
{
    m_pCaptureController = nullptr;
}
