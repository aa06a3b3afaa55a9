#pragma once
// The wizard page of the USB or serial connection: for now a page with its title that leads on to the
// technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class ConnectionType : public QtWizardPage {
    Q_OBJECT
public:
    ConnectionType(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
