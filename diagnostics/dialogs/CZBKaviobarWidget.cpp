#include "CZBKaviobarWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

CZBKaviobarWidget::CZBKaviobarWidget(CZBDiagWorkbench* workbench, QWidget* parent) : QWidget(parent), m_workbench(workbench)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_systemTypeBtn = new QPushButton(tr("System Type"), this);
    m_enumerationBtn = new QPushButton(tr("Enumeration"), this);
    m_enumerationBtn->setEnabled(false);
    layout->addWidget(m_systemTypeBtn);
    layout->addWidget(m_enumerationBtn);
    layout->addStretch();
}
