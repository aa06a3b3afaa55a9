#pragma once
// The small projector's image check: asks that it projects an image with the right lights, then
// leads to the video signal check.
// GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QLabel;

class Beamora40VideoImageCheck : public QtWizardPage {
    Q_OBJECT

public:
    Beamora40VideoImageCheck(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

private:
    void initUI();

    [[maybe_unused]] CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
    QGridLayout* m_pLayout = nullptr;
};
