#include "NewHardwareFound.h"

NewHardwareFound::NewHardwareFound(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("The newly connected board and its orientation"));
}

int NewHardwareFound::nextId() const
{
    return -1;
}
