#pragma once
// The wizard page of the two-camera board camera verification: for now a page with its title that
// leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class Corvex : public QtWizardPage {
    Q_OBJECT
public:
    Corvex(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
