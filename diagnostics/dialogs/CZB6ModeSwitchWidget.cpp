#include "CZB6ModeSwitchWidget.h"

CZB6ModeSwitchWidget::CZB6ModeSwitchWidget(CZBDiagWorkbench* workbench,
                                           CAdvancedBoardSettingsDlg* dialog, QWidget* parent)
    : CSettingTabComponentWidget(workbench, dialog, parent), m_diag(nullptr), m_eventSink(nullptr),
      m_penFingerEdit(nullptr), m_fingerEraserEdit(nullptr)
{
}

void CZB6ModeSwitchWidget::applyChanges() {}
void CZB6ModeSwitchWidget::getModeSwitchThresholds(int, ZBSDK_HARDWARE_PARAMETER, double) {}
void CZB6ModeSwitchWidget::initUI() {}
