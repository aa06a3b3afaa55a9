#include "CheckCableLength.h"

CheckCableLength::CheckCableLength(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Maximum cable length per model"));
}

int CheckCableLength::nextId() const
{
    return 7;
}
