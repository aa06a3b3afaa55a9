#include "Beamora40OSDCheck.h"

Beamora40OSDCheck::Beamora40OSDCheck(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Small interactive projector on-screen display check"));
}

int Beamora40OSDCheck::nextId() const
{
    return 7;
}
