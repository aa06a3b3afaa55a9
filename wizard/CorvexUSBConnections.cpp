#include "CorvexUSBConnections.h"

CorvexUSBConnections::CorvexUSBConnections(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Two-camera board USB connections"));
}

int CorvexUSBConnections::nextId() const
{
    return 7;
}
