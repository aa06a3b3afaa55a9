#pragma once
// The base of every page of the firmware updater. A page decides its successor: each button press
// asks the page on show, which hands back a newly created page (or null to stay); the window takes
// ownership and deletes the old page. A page is made without a parent and gets one from addPage.
//
// Threads: the GUI thread.

#include <QMap>
#include <QString>
#include <QWidget>

class CDeviceFlashWizardQt;

class CPage : public QWidget {
public:
    explicit CPage(CDeviceFlashWizardQt* owner);
    ~CPage() override;

    // The page to show after Next, or null to stay. The base stays.
    virtual CPage* onNextButton();
    // The page to show after Back, or null to stay. The base stays.
    virtual CPage* onPreviousButton();
    // The page's own clean-up when the user cancels. The base does nothing.
    virtual void clickCancelBtn();

    // The display name of an image kind; an unknown kind is entered with an empty name.
    QString kindName(int kind);

protected:
    CDeviceFlashWizardQt* m_pOwner;  // not owned
    QMap<int, QString> m_kindNames;
};
