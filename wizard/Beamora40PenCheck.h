#pragma once
// The wizard page of the small interactive projector pen status light check: for now a page with its
// title that leads on to the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class Beamora40PenCheck : public QtWizardPage {
    Q_OBJECT
public:
    Beamora40PenCheck(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
