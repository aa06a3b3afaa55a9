#pragma once
// The small projector's pointer to its user's guide, for pen lights that match no answer of the pen
// check; leads to technical support.
// GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QLabel;

class Beamora40UserManualCheck : public QtWizardPage {
    Q_OBJECT

public:
    Beamora40UserManualCheck(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

private:
    void initUI();

    [[maybe_unused]] CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pInstruction = nullptr;
    QGridLayout* m_pLayout = nullptr;
};
