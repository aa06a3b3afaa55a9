#include "SelectComPort.h"

SelectComPort::SelectComPort(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Serial port selection"));
}

int SelectComPort::nextId() const
{
    return 7;
}
