#include "CZBQuintrelWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

CZBQuintrelWidget::CZBQuintrelWidget(CZBDiagWorkbench* workbench, QWidget* parent) : QWidget(parent), m_workbench(workbench)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addStretch();
}
