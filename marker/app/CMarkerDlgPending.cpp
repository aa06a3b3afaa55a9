// The marker dialog's bubbles that are not built yet: each of these least forms does nothing, so
// the dialog's events and messages reach them already. No bubble is ever made meanwhile.

#include "CMarkerDlg.h"

void CMarkerDlg::ShowRightClickBubble(int, int) {}

void CMarkerDlg::ShowFulcraBubble(int, int) {}

void CMarkerDlg::ShowBatteryBubble(int, int) {}

void CMarkerDlg::ShowRestoreCallout(int, QWidget*) {}

void CMarkerDlg::HideCallout() {}

void CMarkerDlg::HideStatusBubble() {}

void CMarkerDlg::HideFulcraBubble() {}

void CMarkerDlg::HideBatteryBubble() {}
