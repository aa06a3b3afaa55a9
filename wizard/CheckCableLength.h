#pragma once
// Page 3: the maximum cable length of the product chosen on the hardware-not-found page. The
// picture (and the gap above it) follows m_chosenModel and m_zidConnected on every entry; Next
// runs the hardware re-check. GUI thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;

class CheckCableLength : public QtWizardPage {
    Q_OBJECT

public:
    CheckCableLength(CBoardHelper* helper, QWidget* parent);

    // Rebuilds the layout: instruction, a fixed spacer 30 wide and the model's gap high, picture.
    void ExecutePage() override;
    // 6 when the re-check found new hardware, else 5.
    int nextId() const override;
    bool CheckForNewHardware() const;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
};
