#include "Orientation.h"

Orientation::Orientation(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Starts the orientation program"));
}

int Orientation::nextId() const
{
    return 7;
}
