#pragma once
// Page 9: how to check the pen of the two-camera board (model 150); leads to the support page.
//
// Threads: GUI thread only.

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class QVBoxLayout;
class CBoardHelper;

class CorvexPen : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    // helper not owned, outlives the page; the page has no parent widget.
    explicit CorvexPen(CBoardHelper* helper);

    int nextId() const override;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QVBoxLayout* m_pMainLayout = nullptr;
};
