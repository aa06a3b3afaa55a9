#include "Beamora40VideoCheck.h"

Beamora40VideoCheck::Beamora40VideoCheck(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Small interactive projector video signal check"));
}

int Beamora40VideoCheck::nextId() const
{
    return 7;
}
