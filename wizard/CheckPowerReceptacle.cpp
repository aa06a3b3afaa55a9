#include "CheckPowerReceptacle.h"

CheckPowerReceptacle::CheckPowerReceptacle(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Power receptacle check"));
}

int CheckPowerReceptacle::nextId() const
{
    return 7;
}
