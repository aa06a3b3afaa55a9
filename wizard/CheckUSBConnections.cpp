#include "CheckUSBConnections.h"

CheckUSBConnections::CheckUSBConnections(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("USB connection check"));
}

int CheckUSBConnections::nextId() const
{
    return 7;
}
