#pragma once
// The wizard page of the two-camera board USB connections: for now a page with its title that leads on
// to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class CorvexUSBConnections : public QtWizardPage {
    Q_OBJECT
public:
    CorvexUSBConnections(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
