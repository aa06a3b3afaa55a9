#pragma once
// The small projector's pen check: asks that the pen is charged and pointed at the image, and
// which status light it then shows; the answer picks the next page (green: technical support,
// amber: the on-screen display check, anything else: the user's guide). The answer stays as the
// user left it. GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;

class Beamora40PenCheck : public QtWizardPage {
    Q_OBJECT

public:
    // Button ids of the answers.
    enum Answer { GreenLight = 0, AmberLight = 1, OtherLights = 2 };

    Beamora40PenCheck(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

private:
    void initUI();

    [[maybe_unused]] CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
    QLabel* m_pWaitInstruction = nullptr;
    QButtonGroup* m_pAnswerGroup = nullptr;
    QRadioButton* m_pGreenLight = nullptr;
    QRadioButton* m_pAmberLight = nullptr;
    QRadioButton* m_pOtherLights = nullptr;
    QGridLayout* m_pLayout = nullptr;
};
