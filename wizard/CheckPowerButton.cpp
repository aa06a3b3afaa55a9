#include "CheckPowerButton.h"

CheckPowerButton::CheckPowerButton(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Power button check"));
}

int CheckPowerButton::nextId() const
{
    return 7;
}
