#pragma once
// The wizard page of the large camera-board cable extender check: for now a page with its title that
// leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class PellionXT : public QtWizardPage {
    Q_OBJECT
public:
    PellionXT(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
