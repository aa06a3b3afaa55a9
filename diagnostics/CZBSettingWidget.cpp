#include "CZBSettingWidget.h"

CZBSettingWidget::CZBSettingWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QWidget(parent), m_workbench(workbench)
{
}

void CZBSettingWidget::updateIconForTableWidget() {}

void CZBSettingWidget::updateListForTableWidget() {}
