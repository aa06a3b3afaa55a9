#pragma once
// Page 5: unplug and reconnect the USB cable at the computer; Next runs the hardware re-check. GUI
// thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;

class CheckUSBConnections : public QtWizardPage {
    Q_OBJECT

public:
    CheckUSBConnections(CBoardHelper* helper, QWidget* parent);

    // 6 when the re-check found new hardware, else 24 for the 520 series chosen (153), else 7.
    int nextId() const override;
    bool CheckForNewHardware() const;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
};
