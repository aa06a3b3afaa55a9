#pragma once
// The "Boards Locked" dialog: one unlock button that unlocks every board. GUI thread.

#include <QDialog>

class CBoardLockController;
class QLabel;
class QPushButton;

class CLockBoardDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLockBoardDlg(CBoardLockController* owner);

    QPushButton* Button() const { return m_button; }

public Q_SLOTS:
    void OnButtonClick();

private:
    QPushButton* m_button;
    CBoardLockController* m_owner;
};

// The frame both unlock dialogs share: fixed 160 x 100, on top, a 55 x 55 picture button over
// a label, each row centred.
QPushButton* BuildUnlockFrame(QDialog& dialog, const QString& picture, QLabel*& label);
