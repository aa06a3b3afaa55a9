#pragma once
// The system test of the interactive projector (model 167): asks the projector's touch system
// (device type 0x68) for its recorded errors, lists them with a description and ends with one
// recommended solution; the query ends at the first reply. Reset restarts the touch system and
// polls the board's status until it is back.
//
// Threads: GUI thread only (SDK events arrive there); no locks.

#include <QByteArray>
#include <QString>

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QVBoxLayout;
class CBoardHelper;

class Beamora60SystemTest : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    static constexpr int kErrorsTimeoutMs = 3000;
    static constexpr int kResetPollMs = 8000;
    static constexpr int kResetPollsGivenUp = 4;

    // helper not owned, outlives the page.
    Beamora60SystemTest(CBoardHelper* helper, QWidget* parent);

    void cleanupPage() override;
    bool validatePage() override;
    // 26 for orientation, else 31 for calibration, else 7.
    int nextId() const override;
    void ExecutePage() override;

    void OnRawDataFromController(int board, int rawId, unsigned char* data, int length) override;

    static QString GetBeamora60ErrorString(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    void SetSolutionFlag(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    void RunErrorsTestDone();

    QTextEdit* resultView() const { return m_pResultView; }
    QPushButton* testButton() const { return m_pTestButton; }
    QPushButton* resetButton() const { return m_pResetButton; }

    // The periods the timers start with (the values above; tests shorten them).
    int m_nErrorsTimeoutMs = kErrorsTimeoutMs;
    int m_nResetPollMs = kResetPollMs;

Q_SIGNALS:
    void CheckErrors(QByteArray byteArr, int nLen);

public Q_SLOTS:
    void runErrors();
    void runReset();
    void OnCheckErrors(QByteArray byteArr, int nLen);
    void OnRunErrorsTimer();
    void OnRunResetTimer();

private:
    void initUI();
    void ClearFlags();
    void SendCommand(unsigned char command, unsigned char last);
    void RequestReplies(bool send);

    QLabel* m_pTitleLabel = nullptr;
    QTextEdit* m_pResultView = nullptr;
    QPushButton* m_pTestButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QVBoxLayout* m_pMainLayout = nullptr;
    QTimer* m_pErrorsTimer = nullptr;
    QTimer* m_pResetTimer = nullptr;
    int m_nResetPolls = 0;
    CBoardHelper* m_pBoardHelper;
    bool m_bContactSupport = false;
    bool m_bOrient = false;
    bool m_bCalibrate = false;
    bool m_bRoomLight = false;
    bool m_bPressReset = false;
    bool m_bPowerCycle = false;
};
