#include "Beamora60Calibration.h"

Beamora60Calibration::Beamora60Calibration(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Interactive projector touch detection"));
}

int Beamora60Calibration::nextId() const
{
    return 7;
}
