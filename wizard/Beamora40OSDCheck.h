#pragma once
// The small projector's on-screen display check: asks that its interactive function is on, then
// leads to technical support.
// GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QLabel;

class Beamora40OSDCheck : public QtWizardPage {
    Q_OBJECT

public:
    Beamora40OSDCheck(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

private:
    void initUI();

    [[maybe_unused]] CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
    QGridLayout* m_pLayout = nullptr;
};
