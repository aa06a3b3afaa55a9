#include "Corvex.h"

Corvex::Corvex(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Two-camera board camera verification"));
}

int Corvex::nextId() const
{
    return 7;
}
