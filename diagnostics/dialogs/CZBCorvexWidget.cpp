#include "CZBCorvexWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

CZBCorvexWidget::CZBCorvexWidget(CZBDiagWorkbench* workbench, QWidget* parent) : QWidget(parent), m_workbench(workbench)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_exposureBtn = new QPushButton(tr("Settings"), this);
    m_exposureBtn->setEnabled(false);
    layout->addWidget(m_exposureBtn);
    layout->addStretch();
}
