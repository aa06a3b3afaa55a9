#pragma once
// Page 24: the power button and the ready light of a board that does not respond; Next runs the
// hardware re-check. GUI thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;

class CheckPowerButton : public QtWizardPage {
    Q_OBJECT

public:
    CheckPowerButton(CBoardHelper* helper, QWidget* parent);

    // 6 when the re-check found new hardware, else 25.
    int nextId() const override;
    bool CheckForNewHardware() const;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
};
