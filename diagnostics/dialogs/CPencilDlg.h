#pragma once
// Live view of the camera-bar controller's pencils and its two infrared pencil sensors. Talks to
// the controller only through raw pencil packets (first byte 0xAB) and asks the service to
// forward the controller's kind-171 packets while it is open. Deletes itself when closed; its
// destructor puts the controller back in the closing report mode with both sensors on.
//
// Threads: GUI thread only; the event sink's signal is delivered directly.

#include <QDialog>
#include <QString>

class CPencilDiagnosticWidget;
class CPencilUserIOModeWidget;
class CZBDiagWorkbench;
class CZBSDK2Test;
class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

class CPencilDlg : public QDialog {
    Q_OBJECT

public:
    // workbench not owned, outlives the dialog. Every packet goes to the board active now.
    CPencilDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CPencilDlg() override;

    // Sends [0xAB, device type, 0, subCommand, payload...] to the recorded board; payload bytes
    // that are null are left out.
    void SendSetIrPenStatus(unsigned char subCommand, unsigned char* first, unsigned char* second);
    void queryIRReceiverState();
    void setIRReceiverState(bool left, bool right);
    // Switches the forwarding of kind 171 with reportToHost, then sends the report mode byte.
    void setPenReportMode(bool reportToHost, bool secondFlag);

    CPencilDiagnosticWidget* statusTab() const { return m_diagnosticWidget; }
    CPencilUserIOModeWidget* messagesTab() const { return m_userIOWidget; }
    QTabWidget* tabWidget() const { return m_tabWidget; }
    QPushButton* leftSensorButton() const { return m_leftSensorBtn; }
    QPushButton* rightSensorButton() const { return m_rightSensorBtn; }
    QPushButton* okButton() const { return m_okButton; }
    QString const& messageText() const { return m_messageText; }

public Q_SLOTS:
    void leftSensorBtnClicked();
    void rightSensorBtnClicked();
    void processDataFromController(int nMessage, unsigned char* pBuff, int nLen);

private:
    void initUI();
    // 98 for a model-155 active board, else 3.
    unsigned char deviceType() const;
    void showReceiverState(unsigned char state);
    void showMessage(unsigned char const* pBuff, int nLen);
    void showPencilStatus(unsigned char const* pBuff, int nLen);

    int m_boardNumber;
    CZBDiagWorkbench* m_workbench;
    CZBSDK2Test* m_sdkTest;
    QObject* m_handler = nullptr;
    CPencilDiagnosticWidget* m_diagnosticWidget = nullptr;
    CPencilUserIOModeWidget* m_userIOWidget = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    QGroupBox* m_sensorGroup = nullptr;
    QHBoxLayout* m_sensorLayout = nullptr;
    QPushButton* m_leftSensorBtn = nullptr;
    QLabel* m_blankLabel = nullptr;
    QPushButton* m_rightSensorBtn = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QString m_messageText;
};
