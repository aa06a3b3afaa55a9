#include "BellagonCamera.h"

BellagonCamera::BellagonCamera(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Camera-bar camera status test"));
}

int BellagonCamera::nextId() const
{
    return 7;
}
