#pragma once
// The wizard page of the two-camera board cable length: for now a page with its title that leads on to
// the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class CorvexCableLength : public QtWizardPage {
    Q_OBJECT
public:
    CorvexCableLength(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
