#pragma once
// The guide of the interactive projector (model 167): on every entry it reads the selected
// board's status from the service and shows it as an icon and a sentence; for the statuses that
// allow it, the user picks a troubleshooting issue, and status and issue decide the next page.
// GUI thread only.

#include <QList>

#include "QtWizardPage.h"
#include "ZBSDKTypes.h"

class CBoardHelper;
class QAbstractButton;
class QButtonGroup;
class QIcon;
class QLabel;
class QRadioButton;

class Beamora60Guide : public QtWizardPage {
    Q_OBJECT

public:
    // Button ids of the issues.
    enum Issue {
        PenNoTouch = 0,
        InkMisaligned = 1,
        FingerMisaligned = 2,
        FingerNoTouch = 3,
        FingerTooEarly = 4,
        FirstTimeSetup = 5,
        NoneOfThese = 6,
    };

    Beamora60Guide(CBoardHelper* helper, QWidget* parent);
    ~Beamora60Guide() override;

    // By the status shown (not read again) and the checked issue.
    int nextId() const override;
    // Titles the page and reads the status.
    void ExecutePage() override;

    // Reads the selected board's status and shows it.
    void CheckBoardStatus();
    void showButtonGroup();
    void hideButtonGroup();

private:
    void initUI();
    QList<QAbstractButton*> issueButtons() const;

    QLabel* m_pStatusIcon = nullptr;
    QLabel* m_pStatusText = nullptr;
    QLabel* m_pIssuePrompt = nullptr;
    QButtonGroup* m_pIssueGroup = nullptr;
    QRadioButton* m_pPenNoTouch = nullptr;
    QRadioButton* m_pInkMisaligned = nullptr;
    QRadioButton* m_pFingerMisaligned = nullptr;
    QRadioButton* m_pFingerNoTouch = nullptr;
    QRadioButton* m_pFingerTooEarly = nullptr;
    QRadioButton* m_pFirstTimeSetup = nullptr;
    QRadioButton* m_pNoneOfThese = nullptr;
    QIcon* m_iconUnknown = nullptr;  // owned, as are the three below
    QIcon* m_iconOK = nullptr;
    QIcon* m_iconBad = nullptr;
    QIcon* m_iconWarning = nullptr;  // loaded, never shown
    CBoardHelper* m_pBoardHelper;    // not owned
    ZB_BOARD_STATUS m_boardStatus = ZB_BOARD_DEVICE_NOT_PRESENT;
};
