#pragma once
// Page 32: the first-time setup of the 70xe projector by Veraze (type 19). The program is not
// waited for; Next always leads to the technical support page. GUI thread.

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QLabel;
class QPushButton;

class Beamora60FirstTimeSetup : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    Beamora60FirstTimeSetup(CBoardHelper* helper, QWidget* parent);

    // Sets the title.
    void ExecutePage() override;
    // 7.
    int nextId() const override;

public Q_SLOTS:
    void on_btnFirstTimeSetup_clicked();

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pHeading = nullptr;
    QLabel* m_pText = nullptr;
    QPushButton* m_pButton = nullptr;
};
