#pragma once
// The last page of a run, also the only page when the updater cannot start. Next reads "Finish"
// (the old text is put back when the user goes back) and closes the window once the current event
// has been handled. With the quiet flag Finish clicks itself after m_nAutoClickMs.

#include <QString>

#include "CPage.h"

class QLabel;

class CFinalPage : public CPage {
public:
    // An empty heading reads "Firmware upgrade complete".
    CFinalPage(CDeviceFlashWizardQt* owner, const QString& heading);

    CPage* onNextButton() override;
    CPage* onPreviousButton() override;

    QLabel* m_pHeadingLabel;
    QLabel* m_pCloseLabel;
    QLabel* m_pOrientLabel;
    QString m_sSavedNextText;

    // Delay of the quiet click on Finish.
    static int m_nAutoClickMs;
};
