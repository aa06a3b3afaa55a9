// The marker dialog's capture that is not built yet: each of these least forms does nothing, so
// the dialog's events and messages reach them already. No capture controller is ever made
// meanwhile.

#include "CMarkerDlg.h"

CCaptureController* CMarkerDlg::CreateCaptureController()
{
    return nullptr;
}

void CMarkerDlg::CaptureScreen(CPoint) {}

void CMarkerDlg::DeleteCaptureController()
{
    m_pCaptureController = nullptr;
}
