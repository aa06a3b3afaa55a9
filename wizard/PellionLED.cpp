#include "PellionLED.h"

PellionLED::PellionLED(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Large camera-board power and ready lights"));
}

int PellionLED::nextId() const
{
    return 7;
}
