#include "Beamora60FirstTimeSetup.h"

Beamora60FirstTimeSetup::Beamora60FirstTimeSetup(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Interactive projector first-time setup"));
}

int Beamora60FirstTimeSetup::nextId() const
{
    return 7;
}
