#pragma once
// The wizard page of the the newly connected board and its orientation: for now a page with its title
// that leads on to the last page.

#include "QtWizardPage.h"

class CBoardHelper;

class NewHardwareFound : public QtWizardPage {
    Q_OBJECT
public:
    NewHardwareFound(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
