// The marker dialog's capture controller: made with the dialog, asked for every capture, deleted
// with the dialog.

#include "CMarkerDlg.h"

#include "CCaptureController.h"

CCaptureController* CMarkerDlg::CreateCaptureController()
{
    return new CCaptureController(this);
}

void CMarkerDlg::CaptureScreen(CPoint point)
{
    m_pCaptureController->CaptureScreen(point);
}

void CMarkerDlg::DeleteCaptureController()
{
    delete m_pCaptureController;
    m_pCaptureController = nullptr;
}
