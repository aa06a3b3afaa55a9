#pragma once
// The diagnostics program's options: one tab ("Messages Menu"), OK, Cancel and Apply. Apply is
// enabled while the shown tab has changes not yet applied; OK applies and closes, Cancel closes
// without storing. The dialog deletes itself when closed. Threads: GUI thread only.

#include <QDialog>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class CMessageMenuOptWidget;
class CZBDiagWorkbench;

class COptionsDlg : public QDialog {
    Q_OBJECT

public:
    // workbench: not owned; the message-menu tab reaches its resetMessageMenu().
    COptionsDlg(CZBDiagWorkbench* workbench, QWidget* parent);

    // Applies the changes of a tab; only tab 0, the message-menu tab, has any.
    void confirmChanges(int tab);

    CMessageMenuOptWidget* messageMenuTab() const { return m_messageMenuTab; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* applyButton() const { return m_applyButton; }

public Q_SLOTS:
    void okBtnClicked();
    void applyBtnClicked();
    void applyButtonEnabled();
    void tabWidgetChanged(int index);

private:
    static constexpr int kTabCount = 1;

    CZBDiagWorkbench* m_workbench;
    CMessageMenuOptWidget* m_messageMenuTab = nullptr;
    int m_previousTab = 0;
    int m_currentTab = 0;
    bool m_applyPending[kTabCount] = {false};
    QVBoxLayout* m_layout = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
};
