#pragma once
// The help button's dialog: five ways to get help, each a picture button with a link under it.
// Every action starts its program in the background; the dialog stays open. GUI thread.

#include <QDialog>
#include <QStringList>

#include "Ui_ZENTAHelpButton.h"

class CZENTAHelpButton : public QDialog {
    Q_OBJECT
public:
    // Reads the board number from `arguments` (program name first), as checkCommandLineArguments.
    explicit CZENTAHelpButton(const QStringList& arguments);

    // -1 when no "-board" argument was given.
    int BoardNumber() const { return m_boardNumber; }
    const Ui_ZENTAHelpButton& Form() const { return ui; }
    // The board number of a first argument: -1 unless it contains "-board"; that text taken out
    // once, the rest as a decimal number (0 when it is none).
    static int BoardFromArguments(const QStringList& arguments);

public Q_SLOTS:
    void LaunchOrient();
    void LaunchHelp();
    void LaunchSupport();
    void LaunchConnectionWizard();
    void LaunchTouchRecognitionSettings();

private:
    void RetranslateUI();
    void SetClickableURLProperties(QClickableUrl* link);
    void checkCommandLineArguments(const QStringList& arguments);

    Ui_ZENTAHelpButton ui;
    int m_boardNumber = -1;
};
