#pragma once
// The small projector's video signal check: asks that it is synced with the computer's signal, then
// leads to the pen check.
// GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QLabel;

class Beamora40VideoCheck : public QtWizardPage {
    Q_OBJECT

public:
    Beamora40VideoCheck(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

private:
    void initUI();

    [[maybe_unused]] CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
    QGridLayout* m_pLayout = nullptr;
};
