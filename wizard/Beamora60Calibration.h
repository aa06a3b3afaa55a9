#pragma once
// Page 31: the light curtain of the 70xe projector, aligned by Veraze (type 20). The program is not
// waited for; Next always leads to the technical support page. GUI thread.

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QLabel;
class QPushButton;

class Beamora60Calibration : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    Beamora60Calibration(CBoardHelper* helper, QWidget* parent);

    // Sets the title.
    void ExecutePage() override;
    // 7.
    int nextId() const override;

public Q_SLOTS:
    void on_btnCalibration_clicked();

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pHeading = nullptr;
    QLabel* m_pText = nullptr;
    QPushButton* m_pButton = nullptr;
};
