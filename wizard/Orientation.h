#pragma once
// The wizard page of the starts the orientation program: for now a page with its title that leads on
// to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class Orientation : public QtWizardPage {
    Q_OBJECT
public:
    Orientation(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
