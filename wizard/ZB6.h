#pragma once
// The wizard page of the series-6 board check: for now a page with its title that leads on to the
// technical support page.

#include "QtWizardPage.h"

class CBoardHelper;

class ZB6 : public QtWizardPage {
    Q_OBJECT
public:
    ZB6(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    CBoardHelper* m_pBoardHelper;  // not owned
};
