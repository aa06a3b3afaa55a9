#include "PellionConnectionType.h"

PellionConnectionType::PellionConnectionType(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Large camera-board connection type"));
}

int PellionConnectionType::nextId() const
{
    return 7;
}
