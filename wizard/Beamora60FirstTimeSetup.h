#pragma once
// The wizard page of the interactive projector first-time setup: for now a page with its title that
// leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class Beamora60FirstTimeSetup : public QtWizardPage {
    Q_OBJECT
public:
    Beamora60FirstTimeSetup(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
