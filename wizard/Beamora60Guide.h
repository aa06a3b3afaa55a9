#pragma once
// The wizard page of the interactive projector guide that routes by board status: for now a page with
// its title that leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class Beamora60Guide : public QtWizardPage {
    Q_OBJECT
public:
    Beamora60Guide(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
