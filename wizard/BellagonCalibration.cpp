#include "BellagonCalibration.h"

BellagonCalibration::BellagonCalibration(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Camera-bar calibration"));
}

int BellagonCalibration::nextId() const
{
    return 7;
}
