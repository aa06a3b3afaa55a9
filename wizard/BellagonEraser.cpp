#include "BellagonEraser.h"

BellagonEraser::BellagonEraser(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Camera-bar eraser test"));
}

int BellagonEraser::nextId() const
{
    return 7;
}
