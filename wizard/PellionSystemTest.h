#pragma once
// The system test of the large camera boards (models 153, 156, 157, 165, 168): asks the master
// unit for its recorded errors (the service walks the cameras and clears each unit as it reads
// it), lists every error with its unit and a description, and ends with one recommended
// solution; Reset restarts the controller and polls the board's status until it is back.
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

class PellionSystemTest : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    static constexpr int kErrorsTimeoutMs = 3000;
    static constexpr int kResetPollMs = 8000;
    static constexpr int kResetPollsGivenUp = 4;

    // helper not owned, outlives the page.
    PellionSystemTest(CBoardHelper* helper, QWidget* parent);

    void cleanupPage() override;
    bool validatePage() override;
    // 17 when the verdict was calibration, else 7.
    int nextId() const override;
    void ExecutePage() override;

    void OnRawDataFromController(int board, int rawId, unsigned char* data, int length) override;
    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override;

    QString GetPellionErrorString(unsigned short code, unsigned char deviceType, unsigned char deviceId) const;
    QString GetZBIDErrorString(unsigned short code, unsigned char deviceType, unsigned char deviceId) const;
    static QString ConvertDeviceIdToName(unsigned char id);
    void SetSolutionFlag(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    void RunErrorsTestDone();

    QTextEdit* resultView() const { return m_pResultView; }
    QPushButton* testButton() const { return m_pTestButton; }
    QPushButton* resetButton() const { return m_pResetButton; }
    // Whether the service reported the selected board's cameras as ASIC cameras.
    bool asicCameras() const { return m_bAsicCameras; }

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
    // The master's device type of the selected board's model; false for a model without one.
    bool MasterDeviceType(unsigned char& type) const;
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
    bool m_bCalibrate = false;
    bool m_bPressReset = false;
    bool m_bClearCameraView = false;
    bool m_bMasterAnswered = false;
    int m_nCamerasAnswered = 0;
    bool m_bAsicCameras = false;
    bool m_bRepliesRequested = false;  // the service forwards the replies for this query
};
