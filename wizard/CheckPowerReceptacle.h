#pragma once
// Page 25: the power cable at the right receptacle of the pen tray; Next runs the hardware re-
// check. GUI thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;

class CheckPowerReceptacle : public QtWizardPage {
    Q_OBJECT

public:
    CheckPowerReceptacle(CBoardHelper* helper, QWidget* parent);

    // 6 when the re-check found new hardware, else 7.
    int nextId() const override;
    bool CheckForNewHardware() const;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
};
