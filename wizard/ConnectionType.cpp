#include "ConnectionType.h"

ConnectionType::ConnectionType(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("USB or serial connection"));
}

int ConnectionType::nextId() const
{
    return 7;
}
