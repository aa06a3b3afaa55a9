#pragma once
// The wizard page of the two-camera board pen check: for now a page with its title that leads on to
// the technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class CorvexPen : public QtWizardPage {
    Q_OBJECT
public:
    explicit CorvexPen(CBoardHelper* helper);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
