#include "Beamora60TouchSystemPower.h"

Beamora60TouchSystemPower::Beamora60TouchSystemPower(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Interactive projector touch system power"));
}

int Beamora60TouchSystemPower::nextId() const
{
    return 7;
}
