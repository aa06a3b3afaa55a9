#include "CorvexCableLength.h"

CorvexCableLength::CorvexCableLength(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Two-camera board cable length"));
}

int CorvexCableLength::nextId() const
{
    return 7;
}
