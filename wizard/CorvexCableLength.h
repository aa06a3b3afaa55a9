#pragma once
// Page 10: the cable length of the two-camera board, with a note on laptops in battery mode; Next
// runs the hardware re-check. GUI thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;

class CorvexCableLength : public QtWizardPage {
    Q_OBJECT

public:
    CorvexCableLength(CBoardHelper* helper, QWidget* parent);

    // 6 when the re-check found new hardware, else 11.
    int nextId() const override;
    bool CheckForNewHardware() const;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
    QLabel* m_pNote = nullptr;
};
