#pragma once
// The guide of the large camera boards (models 153, 156, 157, 165 and 168): on every entry it
// reads the selected board's status from the service and shows it as an icon and a sentence;
// for the statuses that allow it, the user picks a troubleshooting issue, and status and issue
// decide the next page. Issue 3 is the wizard field "PellionCamreraFlipped". GUI thread only.

#include <QList>

#include "QtWizardPage.h"
#include "ZBSDKTypes.h"

class CBoardHelper;
class QAbstractButton;
class QButtonGroup;
class QIcon;
class QLabel;
class QRadioButton;

class PellionGuide : public QtWizardPage {
    Q_OBJECT

public:
    // Button ids of the issues.
    enum Issue {
        NoTouch = 0,
        OrientationOff = 1,
        InkMissing = 2,
        ContactOpposite = 3,
        FirstTimeSetup = 4,
        NoneOfThese = 5,
    };

    PellionGuide(CBoardHelper* helper, QWidget* parent);
    ~PellionGuide() override;

    // By the status shown (not read again) and the checked issue.
    int nextId() const override;
    // Titles the page by model and reads the status.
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
    QRadioButton* m_pNoTouch = nullptr;
    QRadioButton* m_pOrientationOff = nullptr;
    QRadioButton* m_pInkMissing = nullptr;
    QRadioButton* m_pContactOpposite = nullptr;
    QRadioButton* m_pFirstTimeSetup = nullptr;
    QRadioButton* m_pNoneOfThese = nullptr;
    QIcon* m_iconUnknown = nullptr;  // owned, as are the three below
    QIcon* m_iconOK = nullptr;
    QIcon* m_iconBad = nullptr;
    QIcon* m_iconWarning = nullptr;
    CBoardHelper* m_pBoardHelper;  // not owned
    ZB_BOARD_STATUS m_boardStatus = ZB_BOARD_DEVICE_NOT_PRESENT;
};
