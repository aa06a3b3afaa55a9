#pragma once
// The wizard page of the maximum cable length per model: for now a page with its title that leads on
// to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class CheckCableLength : public QtWizardPage {
    Q_OBJECT
public:
    CheckCableLength(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
