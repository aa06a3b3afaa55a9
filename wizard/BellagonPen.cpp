#include "BellagonPen.h"

BellagonPen::BellagonPen(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Camera-bar pencil test"));
}

int BellagonPen::nextId() const
{
    return 7;
}
