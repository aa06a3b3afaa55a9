#include "CPointsPerSecondWidget.h"

CPointsPerSecondWidget::CPointsPerSecondWidget(CZBDiagWorkbench* workbench,
                                               CAdvancedBoardSettingsDlg* dialog, QWidget* parent)
    : CSettingTabComponentWidget(workbench, dialog, parent), m_boardSettings(nullptr), m_model(0),
      m_pointsPerSecond(0), m_description(nullptr), m_groupBox(nullptr), m_slider(nullptr),
      m_defaultBtn(nullptr)
{
}

void CPointsPerSecondWidget::applyChanges() {}
void CPointsPerSecondWidget::changePPSSetting() {}
void CPointsPerSecondWidget::setPPSDefault() {}
void CPointsPerSecondWidget::initUI() {}
