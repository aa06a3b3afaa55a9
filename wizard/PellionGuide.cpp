#include "PellionGuide.h"

PellionGuide::PellionGuide(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Large camera-board guide that routes by board status"));
}

int PellionGuide::nextId() const
{
    return 7;
}
