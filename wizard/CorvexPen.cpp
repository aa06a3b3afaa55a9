#include "CorvexPen.h"

CorvexPen::CorvexPen(CBoardHelper* helper) : QtWizardPage(nullptr), m_pBoardHelper(helper)
{
    setTitle(tr("Two-camera board pen check"));
}

int CorvexPen::nextId() const
{
    return 7;
}
