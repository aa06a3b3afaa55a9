// The marker dialog's work on ink layers and bubbles that is not built yet: each of these least
// forms does nothing, so the dialog's events and messages reach them already. No layer, dead
// layer or bubble is ever made meanwhile.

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

void CMarkerDlg::ShowRightClickBubble(int, int) {}

void CMarkerDlg::ShowFulcraBubble(int, int) {}

void CMarkerDlg::ShowBatteryBubble(int, int) {}

void CMarkerDlg::HideCallout() {}

void CMarkerDlg::HideStatusBubble() {}

void CMarkerDlg::HideFulcraBubble() {}

void CMarkerDlg::HideBatteryBubble() {}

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

void CMarkerDlg::DeleteLayers()
{
    m_inkLayers.RemoveAll();
    m_deadLayers.RemoveAll();
}
