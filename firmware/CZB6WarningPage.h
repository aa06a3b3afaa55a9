#pragma once
// The note for a board whose projector hangs off a QC9 controller. Back builds a fresh intro page,
// Next goes on to the device search.

#include "CPage.h"

class QLabel;

class CZB6WarningPage : public CPage {
public:
    explicit CZB6WarningPage(CDeviceFlashWizardQt* owner);

    CPage* onNextButton() override;
    CPage* onPreviousButton() override;

    QLabel* m_pWarningLabel;
    QLabel* m_pContinueLabel;
};
