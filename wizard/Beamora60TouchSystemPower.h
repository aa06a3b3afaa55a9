#pragma once
// The wizard page of the interactive projector touch system power: for now a page with its title that
// leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class Beamora60TouchSystemPower : public QtWizardPage {
    Q_OBJECT
public:
    Beamora60TouchSystemPower(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
