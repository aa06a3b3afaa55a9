#pragma once
// Stand-in device-finding page: a short note and no search yet. Back returns to the intro page in
// an interactive run; Next stays disabled.

#include "CPage.h"

class QLabel;

class CFindDevice : public CPage {
public:
    explicit CFindDevice(CDeviceFlashWizardQt* owner);

    CPage* onPreviousButton() override;

    QLabel* m_pNoteLabel;
};
