#pragma once
// The wizard page of the large camera-board power and ready lights: for now a page with its title that
// leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class PellionLED : public QtWizardPage {
    Q_OBJECT
public:
    PellionLED(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
