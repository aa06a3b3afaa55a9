#include "PellionBezel.h"

PellionBezel::PellionBezel(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Large camera-board bezel check"));
}

int PellionBezel::nextId() const
{
    return 7;
}
