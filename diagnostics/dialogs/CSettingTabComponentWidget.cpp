#include "CSettingTabComponentWidget.h"

#include "CZBDiagWorkbench.h"

CSettingTabComponentWidget::CSettingTabComponentWidget(CZBDiagWorkbench* workbench,
                                                       CAdvancedBoardSettingsDlg* dialog,
                                                       QWidget* parent)
    : QWidget(parent), m_workbench(workbench), m_dialog(dialog),
      m_boardNumber(workbench ? workbench->getActiveBoardNumber() : 0)
{
}

void CSettingTabComponentWidget::applyChanges() {}
