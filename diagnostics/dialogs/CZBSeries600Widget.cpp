#include "CZBSeries600Widget.h"

#include <QHBoxLayout>
#include <QPushButton>

CZBSeries600Widget::CZBSeries600Widget(CZBDiagWorkbench* workbench, QWidget* parent) : QWidget(parent), m_workbench(workbench)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_velkaStepBtn = new QPushButton(tr("Dual Calibration"), this);
    layout->addWidget(m_velkaStepBtn);
    layout->addStretch();
}

void CZBSeries600Widget::EnableVelkaStep(bool enable)
{
    m_velkaStepBtn->setEnabled(enable);
}
