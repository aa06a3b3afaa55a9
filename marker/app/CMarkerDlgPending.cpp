// The marker dialog's work on ink layers and the capture that is not built yet: each of
// these least forms does nothing, so the dialog's events and messages reach them already. No layer,
// dead layer or capture controller is ever made meanwhile.

#include "CMarkerDlg.h"

void CMarkerDlg::RouteContact(int, int, int, int, int, uint32_t) {}

void CMarkerDlg::ApplyToolChange(int, wchar_t*) {}

void CMarkerDlg::InsertAnnotation(wchar_t*) {}

void CMarkerDlg::ClearBoardInk(int) {}

void CMarkerDlg::RetireMovedLayers() {}

void CMarkerDlg::BringUpOrEndLayer(bool bringUp, int, int)
{
    m_bringUp = bringUp;
}

void CMarkerDlg::RestoreDeadLayer() {}

void CMarkerDlg::OnMarkerClearRestore() {}

void CMarkerDlg::SetLayersInConfigure(bool) {}

void CMarkerDlg::DetachLayerWindow(int) {}

void CMarkerDlg::RepaintLayers() {}

void CMarkerDlg::KeepDeadLayer(CDisplayView*, int) {}

void CMarkerDlg::RestoreIntoLayer(CDisplayView*, CDeadDisplayView*) {}

void CMarkerDlg::CheckEndAnnotating() {}

void CMarkerDlg::EndAnnotating(int) {}

void CMarkerDlg::RetireLayers() {}

void CMarkerDlg::EnableBorders(bool) {}

CCaptureController* CMarkerDlg::CreateCaptureController()
{
    return nullptr;
}

void CMarkerDlg::CaptureScreen(CPoint) {}

void CMarkerDlg::DeleteLayers()
{
    m_inkLayers.RemoveAll();
    m_deadLayers.RemoveAll();
}

void CMarkerDlg::DeleteCaptureController()
{
    m_pCaptureController = nullptr;
}
