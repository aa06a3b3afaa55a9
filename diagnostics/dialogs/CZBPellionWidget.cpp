#include "CZBPellionWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

CZBPellionWidget::CZBPellionWidget(CZBDiagWorkbench* workbench, QWidget* parent) : QWidget(parent), m_workbench(workbench)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_proximityTestBtn = new QPushButton(tr("Proximity"), this);
    layout->addWidget(m_proximityTestBtn);
    layout->addStretch();
}

void CZBPellionWidget::setProximityTestBtnEnabled(bool enable)
{
    m_proximityTestBtn->setEnabled(enable);
}
