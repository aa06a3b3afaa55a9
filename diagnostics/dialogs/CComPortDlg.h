#pragma once
// Adding a board on a serial line the service did not find by itself: lists the machine's
// serial ports ("/dev/ttyS<n>", sorted as plain text) in an editable combo box and asks the
// service to add a board on the chosen port. Has no parent window and deletes itself when
// closed.
//
// Threads: GUI thread only.

#include <QDialog>
#include <QStringList>

#include <memory>

class CHAL;
class CZBDiagWorkbench;
class CZBSDK2BoardSettings;
class CZBSettingWidget;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class CComPortDlg : public QDialog {
    Q_OBJECT

public:
    // workbench and settingWidget not owned; both outlive the dialog. Lists the ports anew.
    CComPortDlg(CZBDiagWorkbench* workbench, CZBSettingWidget* settingWidget);
    ~CComPortDlg() override;

    // The ports the last dialog listed, in the enumerator's order; emptied and filled again by
    // every construction.
    static QStringList m_serialPortsList;

    QComboBox* portComboBox() const { return m_portComboBox; }
    QPushButton* selectButton() const { return m_selectButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

public Q_SLOTS:
    // Asks the service to add a board on the combo box's current item (a typed name counts once
    // the combo box took it as an item), unless it is empty; then closes in every case. The
    // request waits for the service's answer, at most 10 s.
    void addOneComPort();

private:
    // Appends what the device layer's enumerator reports to m_serialPortsList.
    void getAllSerialPortsList();
    void initUI();

    std::unique_ptr<CHAL> m_hal;
    CZBDiagWorkbench* m_workbench;
    CZBSDK2BoardSettings* m_boardSettings = nullptr;
    CZBSettingWidget* m_settingWidget;
    QVBoxLayout* m_mainLayout = nullptr;
    QGroupBox* m_groupBox = nullptr;
    QVBoxLayout* m_groupLayout = nullptr;
    QLabel* m_instructionLabel = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    QComboBox* m_portComboBox = nullptr;
    QPushButton* m_selectButton = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
