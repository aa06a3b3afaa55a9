#pragma once
// "Send Command": one line of comma-separated hexadecimal bytes for the controller of the
// workbench's active board. Models below 140 (and boards of unknown model) get the bytes as
// four-byte legacy commands, in order; models from 140 up get them as one protocol-2 packet whose
// first byte is the command code. A line that does not parse sends nothing and shows
// "* Wrong Syntax!" until the line is edited. Modeless; deletes itself when closed.
//
// Threads: GUI thread only.

#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class CZBDiagWorkbench;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;

class CCmdSendDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxLegacyCommands = 50;
    static constexpr int kMaxRawBytes = 256;
    // The first model that takes the protocol-2 path.
    static constexpr unsigned char kFirstProtocol2Model = 140;

    // workbench is not owned and outlives the dialog.
    CCmdSendDlg(CZBDiagWorkbench* workbench, QWidget* parent);

    // Parses `line` for `model`: into four-byte commands below 140, into one byte sequence from
    // 140 up. Returns the number of commands or of bytes, 0 for an empty line, -1 for a syntax
    // error (an element count the path cannot take, an empty or non-hexadecimal element, a value
    // above 0xFF). The legacy path takes at most 50 commands.
    int getCmdSets(QString line, unsigned char model);

    // The stores the last parse filled.
    const unsigned char (&cmdSets() const)[kMaxLegacyCommands][4] { return m_cmdSets; }
    const unsigned char (&rawCmd() const)[kMaxRawBytes] { return m_rawCmd; }
    bool errorFlag() const { return m_errorFlag; }

    QLineEdit* commandEdit() const { return m_cmdEdit; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QCheckBox* clearAfterSendBox() const { return m_clearAfterSend; }
    QPushButton* sendButton() const { return m_sendBtn; }
    QPushButton* clearButton() const { return m_clearBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }

public Q_SLOTS:
    // Parses the line for the active board's model and sends it, or shows the error.
    void sendCmd();
    // Empties the line, hides the error text and clears the error flag.
    void clearCmdField();
    // The first edit after a rejected send hides the error text; the flag stays.
    void checkErrorMsgFlag(const QString& text);

private:
    void initUI();
    // The model of the board, from its USB product id when the service does not know it.
    unsigned char boardModel();

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Diag* m_diag;
    CZBSDK2BoardSettings* m_boardSettings;
    int m_boardNumber;
    unsigned char m_cmdSets[kMaxLegacyCommands][4];
    unsigned char m_rawCmd[kMaxRawBytes];
    bool m_errorFlag;

    QVBoxLayout* m_layout;
    QHBoxLayout* m_topLayout;
    QLabel* m_cmdLabel;
    QLineEdit* m_cmdEdit;
    QLabel* m_errorLabel;
    QLabel* m_sampleLabel;
    QCheckBox* m_clearAfterSend;
    QDialogButtonBox* m_buttonBox;
    QPushButton* m_sendBtn;
    QPushButton* m_clearBtn;
    QPushButton* m_closeBtn;
};
