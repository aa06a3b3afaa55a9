#pragma once
// "Errors": asks a camera-bar controller for its current errors or its error history, or clears
// the history. The answers are decoded by the service into its log, so every query first turns
// the processed-data trace on; the trace is turned off again at destruction when it was off at
// opening. Deletes itself when closed.
//
// Threads: GUI thread only.

#include <QDialog>

class QPushButton;
class QRadioButton;
class CZBDiagWorkbench;
class CZBSDK2BoardSettings;
class CZBSDK2Test;

class CErrorsDlg : public QDialog {
    Q_OBJECT

public:
    // Fixes the workbench's active board and remembers whether the processed-data trace is off.
    CErrorsDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CErrorsDlg() override;

    QRadioButton* currentErrorsButton() const { return m_currentBtn; }
    QRadioButton* historyButton() const { return m_historyBtn; }
    QPushButton* clearHistoryButton() const { return m_clearBtn; }
    QPushButton* getButton() const { return m_getBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }

public Q_SLOTS:
    // The query of the checked radio button, after turning the processed-data trace on.
    void sendCmd();
    void sendClearHistoryCmd();
    void updateSpinBox(bool checked);

private:
    // 0x62 for a model-155 board at this moment, else 0x03.
    unsigned char deviceByte() const;
    void sendRaw(unsigned char* bytes, int count);

    CZBDiagWorkbench* m_workbench;
    int m_board;
    CZBSDK2Test* m_sdkTest;
    CZBSDK2BoardSettings* m_sdkBoardSettings;
    bool m_traceWasOff;
    QRadioButton* m_currentBtn;
    QRadioButton* m_historyBtn;
    QPushButton* m_clearBtn;
    QPushButton* m_getBtn;
    QPushButton* m_closeBtn;
};
