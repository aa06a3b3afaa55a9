#include "PellionSystemTest.h"

PellionSystemTest::PellionSystemTest(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Large camera-board system test"));
}

int PellionSystemTest::nextId() const
{
    return 7;
}
