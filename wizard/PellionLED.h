#pragma once
// The light chooser of the ZBX520: the user picks which of six pictures matches the board's Power
// button and Ready light, reads what that state means, and Next leads on by the state (system
// test, connection type or technical support; technical support while none is picked). The
// choice and its explanation stay across visits. GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QButtonGroup;
class QLabel;
class QVBoxLayout;

class PellionLED : public QtWizardPage {
    Q_OBJECT

public:
    static constexpr int kStateCount = 6;

    PellionLED(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

private Q_SLOTS:
    // Shows the explanation of the state `id`; the instruction again for an id outside 0 to 5.
    void onButtonClicked(int id);

private:
    void initUI();

    QLabel* m_pInstruction = nullptr;
    [[maybe_unused]] CBoardHelper* m_pBoardHelper;  // not owned
    QButtonGroup* m_pStateGroup = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
};
