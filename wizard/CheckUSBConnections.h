#pragma once
// The wizard page of the USB connection check: for now a page with its title that leads on to the
// technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class CheckUSBConnections : public QtWizardPage {
    Q_OBJECT
public:
    CheckUSBConnections(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
