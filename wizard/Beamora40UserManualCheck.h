#pragma once
// The wizard page of the small interactive projector user manual check: for now a page with its title
// that leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class Beamora40UserManualCheck : public QtWizardPage {
    Q_OBJECT
public:
    Beamora40UserManualCheck(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
