#pragma once
// Page 18: how the 520 series board is connected, by USB or through its Cat 5 extender. The
// choice stays as the user left it when the page is entered again. No re-check. GUI thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;
class QRadioButton;

class PellionConnectionType : public QtWizardPage {
    Q_OBJECT

public:
    PellionConnectionType(CBoardHelper* helper, QWidget* parent);

    // 3 while "USB connection" is checked, else 19.
    int nextId() const override;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pQuestion = nullptr;
    QRadioButton* m_pUsb = nullptr;
    QRadioButton* m_pExtender = nullptr;
    QLabel* m_pUsbPicture = nullptr;
    QLabel* m_pExtenderPicture = nullptr;
};
