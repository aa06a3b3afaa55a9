#include "ZB6PenTray.h"

ZB6PenTray::ZB6PenTray(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Series-6 pen tray check"));
}

int ZB6PenTray::nextId() const
{
    return 7;
}
