#pragma once
// The wizard page of the large camera-board connection type: for now a page with its title that leads
// on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class PellionConnectionType : public QtWizardPage {
    Q_OBJECT
public:
    PellionConnectionType(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
