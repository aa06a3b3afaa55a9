#include "PellionXT.h"

PellionXT::PellionXT(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Large camera-board cable extender check"));
}

int PellionXT::nextId() const
{
    return 7;
}
