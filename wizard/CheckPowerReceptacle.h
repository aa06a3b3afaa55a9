#pragma once
// The wizard page of the power receptacle check: for now a page with its title that leads on to the
// technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class CheckPowerReceptacle : public QtWizardPage {
    Q_OBJECT
public:
    CheckPowerReceptacle(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
