#include "ZB6.h"

ZB6::ZB6(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Series-6 board check"));
}

int ZB6::nextId() const
{
    return 7;
}
