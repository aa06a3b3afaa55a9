#include "Beamora60SystemTest.h"

Beamora60SystemTest::Beamora60SystemTest(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Interactive projector system test"));
}

int Beamora60SystemTest::nextId() const
{
    return 7;
}
