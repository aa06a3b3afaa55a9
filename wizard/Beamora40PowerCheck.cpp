#include "Beamora40PowerCheck.h"

Beamora40PowerCheck::Beamora40PowerCheck(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Small interactive projector power check"));
}

int Beamora40PowerCheck::nextId() const
{
    return 7;
}
