#include "CZBBellagonWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

CZBBellagonWidget::CZBBellagonWidget(CZBDiagWorkbench* workbench, QWidget* parent) : QWidget(parent), m_workbench(workbench)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addStretch();
}
