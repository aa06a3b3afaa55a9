#include "Beamora40PenCheck.h"

Beamora40PenCheck::Beamora40PenCheck(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Small interactive projector pen status light check"));
}

int Beamora40PenCheck::nextId() const
{
    return 7;
}
