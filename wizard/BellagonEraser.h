#pragma once
// The wizard page of the camera-bar eraser test: for now a page with its title that leads on to the
// technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class BellagonEraser : public QtWizardPage {
    Q_OBJECT
public:
    BellagonEraser(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
