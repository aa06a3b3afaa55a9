#pragma once
// The wizard page of the serial port selection: for now a page with its title that leads on to the
// technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class SelectComPort : public QtWizardPage {
    Q_OBJECT
public:
    SelectComPort(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
