#pragma once
// The bezel page of the large camera boards, for missing ink or odd dual touch: asks the user to
// clear the cameras' view, then leads to the system test. Its title follows the selected board's
// model. It takes the SDK's event interfaces but never registers for them. GUI thread only.

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QLabel;
class QVBoxLayout;

class PellionBezel : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    PellionBezel(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;
    // Titles the page by the selected board's model; other models keep the title.
    void ExecutePage() override;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
};
