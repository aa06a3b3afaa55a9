#pragma once
// Page 19: connecting the 520 series board through its Cat 5 to USB extender; Next runs the
// hardware re-check. GUI thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;

class PellionXT : public QtWizardPage {
    Q_OBJECT

public:
    PellionXT(CBoardHelper* helper, QWidget* parent);

    // 6 when the re-check found new hardware, else 7.
    int nextId() const override;
    bool CheckForNewHardware() const;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
};
