#pragma once
// The large projector's lamp check, when no working projector was found: asks that the lamp is on,
// then leads to the cable length page.
// GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QLabel;

class Beamora60TouchSystemPower : public QtWizardPage {
    Q_OBJECT

public:
    Beamora60TouchSystemPower(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

private:
    void initUI();

    [[maybe_unused]] CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
    QGridLayout* m_pLayout = nullptr;
};
