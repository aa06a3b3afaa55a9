#include "Beamora60Guide.h"

Beamora60Guide::Beamora60Guide(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Interactive projector guide that routes by board status"));
}

int Beamora60Guide::nextId() const
{
    return 7;
}
