#pragma once
// The projector's pen orientation dialog. The projector reports 14-bit pen positions and maps
// them with 36 coefficients (device to target, 0-17; target to device, 18-35). The dialog starts
// the projector's alignment when it reports bit 0x04 in a device-control report, uploads the
// default coefficients, then after every touch but the first and third fits the coefficients to
// the touches so far and uploads them; the next target is shown when the projector acknowledges.
// After the last touch both maps are fitted, and the finish reply stores the orientation.
//
// Exchange with the projector (raw controller data; one outstanding at a time, each send starts a
// single-shot 5000 ms watchdog):
//   alignment control 0F [command (1 start, 3 finish, 4 cancel), 01, 00] -> 0F [status]
//   coefficients 12 [01 28, 00, confidence, 6 x 00, coefficients 0-29]     -> 12 [n hi, n lo]
//   the rest     12 [n hi, n lo, coefficients 30-35] (n + 3 bytes)         -> 12 [00 00]
//   a reply 12 [FF FF] refuses the coefficients. Doubles go least significant byte first.
//
// Threads: the GUI thread only (the service's callbacks and the watchdog arrive there).

#include <QIcon>
#include <QString>

#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "orientdlg.h"

class QTimer;

class CTessalyOrientDlg : public COrientDlg, public CZBSDK2DiagEventHandler {
    Q_OBJECT

public:
    static constexpr int kCoefficientCount = 36;
    static constexpr int kLensParamCount = 16;
    static constexpr int kDeviceRange = 0x3FFF;
    static constexpr int kReplyTimeoutMs = 5000;
    // m_commandState.
    enum CommandState { kIdle = 0, kStartRequested = 1, kFinishRequested = 3, kCancelRequested = 4 };
    // Commands of the alignment control.
    enum AlignmentCommand : unsigned char { kStart = 1, kFinish = 3, kCancel = 4 };

    CTessalyOrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display);
    ~CTessalyOrientDlg() override;

    // The standard start, then idle, awaiting the start, the raw reports of kind 2 asked for and
    // the default lens.
    void initialize() override;
    bool proceedWithOrient() override;
    // The projector's 14-bit range whatever is asked.
    void setDevicePointRange(int x, int y) override;
    // Refits with the points before the current one first (at 2 and above 3); ignored while an
    // upload is outstanding.
    void moveTargetPrev() override;
    // The standard lines and the step's text.
    void drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString extra) override;
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override;
    void OnRawDataFromController(int board, int command, unsigned char* bytes, int length) override;

    // 1 when the touch was entered and the caller moves on at once (targets 0 and 2); 0 otherwise.
    int OnContactUp(int x, int y, int pointer);
    // Fits `count` touches and uploads; the repeat-step error when the fit fails. Returns 0.
    int ProcessCoefficients(int count);
    // 2 touches: the initial boundary; 4 to 35: the lens-assisted fit (target to device only);
    // 36: both general fits. False, coefficients unchanged, when a fit fails.
    bool CalculateCoefficients(int count);

    void SendAlignmentControlCommand(unsigned char command);
    void SendCoefficients();
    void SendDefaultCoefficients();
    // The coefficients 30 to 35 in answer to a request for n bytes; the communication error for a
    // request the 255-byte packet cannot carry.
    void SendRemainingCoefficientData(int n);
    int getConfidence() const;

    void loadDefaultLensParams();
    void loadDefaultCoefficients();

    void OnCommandAlignmentControl(signed char status);
    void OnCommandCoefficientAlignmentData(int value);
    void OnCommandDeviceControl(unsigned char flags);

    void showFriendlyCommsError();
    void showFriendlyRepeatStepError();
    void showFriendlyRestartError();

    const double* coefficients() const { return m_coefficients; }

public Q_SLOTS:
    void gracePeriodTimeout();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The error box with its five texts; `retry` runs after the user closes it.
    void showFriendlyTexts(const QString& title, const QString& problem, const QString& cause,
                           const QString& solution, const QString& options, bool retry);
    void retryStep();
    void onAcknowledged();
    void sendRaw(unsigned char* bytes, int length);
    // Steps back `steps` targets without a refit.
    void stepBackBy(int steps);

    QTimer* m_replyTimer = nullptr;
    bool m_proceedWithOrient = true;
    double m_coefficients[kCoefficientCount] = {};
    double m_lensParams[kLensParamCount] = {};
    CZBSDK2Test m_zbsdkTest{nullptr};
    CZBSDK2Diag m_zbsdkDiag{nullptr};
    int m_commandState = kIdle;
    bool m_awaitingReply = false;
    bool m_advanceOnAck = true;
    // The pen picture of the first step, kept so that its drawing is rendered once per size.
    QIcon m_penPicture;
};
