#include "Beamora40UserManualCheck.h"

Beamora40UserManualCheck::Beamora40UserManualCheck(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Small interactive projector user manual check"));
}

int Beamora40UserManualCheck::nextId() const
{
    return 7;
}
