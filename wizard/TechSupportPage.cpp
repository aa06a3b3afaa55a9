#include "TechSupportPage.h"

TechSupportPage::TechSupportPage(QWidget* parent) : QtWizardPage(parent)
{
    setTitle(tr("Technical support"));
}

int TechSupportPage::nextId() const
{
    return -1;
}
