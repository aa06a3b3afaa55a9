#pragma once
// The wizard page of the large camera-board guide that routes by board status: for now a page with its
// title that leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class PellionGuide : public QtWizardPage {
    Q_OBJECT
public:
    PellionGuide(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
