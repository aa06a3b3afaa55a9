#include "CZBRT920barWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

CZBRT920barWidget::CZBRT920barWidget(CZBDiagWorkbench* workbench, QWidget* parent) : QWidget(parent), m_workbench(workbench)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addStretch();
}
