#pragma once
// Page 26: orienting the selected board with Veraze (type 0). The program is not waited for; Next
// always leads to the technical support page. GUI thread.

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QLabel;
class QPushButton;

class Orientation : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    Orientation(CBoardHelper* helper, QWidget* parent);

    // Sets the title (and for the 70xe projector the text) by the selected board's model and registers the
    // page as the SDK event handler.
    void ExecutePage() override;
    // 7.
    int nextId() const override;

public Q_SLOTS:
    void on_btnOrient_clicked();

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pHeading = nullptr;
    QLabel* m_pText = nullptr;
    QPushButton* m_pButton = nullptr;
};
