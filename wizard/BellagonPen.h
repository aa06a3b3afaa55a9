#pragma once
// The wizard page of the camera-bar pencil test: for now a page with its title that leads on to the
// technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class BellagonPen : public QtWizardPage {
    Q_OBJECT
public:
    BellagonPen(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
