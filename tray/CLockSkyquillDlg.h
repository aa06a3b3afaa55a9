#pragma once
// The slates-locked dialog: one unlock button that unlocks the wireless slates; it stays until
// the service's next slate-mute event decides. GUI thread.

#include <QDialog>

class CBoardLockController;
class QLabel;
class QPushButton;

class CLockSkyquillDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLockSkyquillDlg(CBoardLockController* owner);

    QLabel* Label() const { return m_label; }
    QPushButton* Button() const { return m_button; }

public Q_SLOTS:
    void OnButtonClick();
    // Names the dialog for ZENTA slates or for Skyquills, then shows it.
    void display(bool zentaSlates);

private:
    QLabel* m_label = nullptr;
    QPushButton* m_button;
    CBoardLockController* m_owner;
};
