#include "Beamora40VideoImageCheck.h"

Beamora40VideoImageCheck::Beamora40VideoImageCheck(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Small interactive projector video image check"));
}

int Beamora40VideoImageCheck::nextId() const
{
    return 7;
}
