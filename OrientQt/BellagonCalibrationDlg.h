#pragma once
// The camera bar's target dialog. Shown, it puts the controller's pen into its report mode (and
// asks the service for the pen's reports), asks the controller to find the bezel and waits for
// the answer; only once the bezel is found does the camera calibration sequence start and the
// targets show. A target turns green once the pen has stayed steady on it and is taken when the
// pen is lifted; after it turned green, slips get a one-second grace period. The pen's button
// steps back one target (at the first one it closes). After a solve the targets and both
// cameras' columns are also stored in the service. Destroyed, it ends the pen's report mode and,
// when the run was not complete, cancels the controller's alignment.
//
// Commands (raw controller data):
//   find bezel    A7 [rawColumnTarget, 00]        -> A7 [.., .., status: 0 in progress, 1 found, 2 failed]
//   IR pen status AB [rawColumnTarget, 00, sub, mode] (sub 2: pen report mode)
//   pen report    AB [.., .., 0, .., buttons]; bit value 4 of the buttons is the pen's button
//
// Threads: the GUI thread only. The boxes of this dialog block the GUI thread for their 3 s
// (OrientDelay).

#include "CZBSDK2Diag.h"
#include "CalibrationDlg.h"

class QTimer;

class CBellagonCalibrationDlg : public CCalibrationDlg, public CZBSDK2Diag {
    Q_OBJECT

public:
    CBellagonCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent, int screen);
    ~CBellagonCalibrationDlg() override;

    void initialize() override;
    bool sendDDCalibrationData() override;
    bool onRawColumn(unsigned char status, float column0, float column1) override;
    void OnRawDataFromController(int board, int id, unsigned char* payload, int length) override;

    // The pen's report mode on or off: asks the service for the pen reports (or no more of them)
    // and sends the mode (report: 2, flag: 1).
    void setPenReportMode(bool report, bool flag);
    // AB [rawColumnTarget, 00, sub] followed by *first when given; `second` is not sent.
    void sendSetIrPenStatus(unsigned char sub, unsigned char* first, unsigned char* second);
    // Sends find bezel; the argument is not used.
    void startFindBezel(unsigned char unused);
    void onFindBezelStartRow(unsigned char* payload, int length);
    // n > 0 away from the first target: one target back; otherwise the run stops.
    void onButtonEvent(int n);

Q_SIGNALS:
    void bezelFindComplete(unsigned char status);

public Q_SLOTS:
    // Keeps the status; a status other than 0 ends the wait for the bezel.
    void cancelFindBezel(unsigned char status);
    void findBezelTimeoutError();
    void gracePeriodTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    int graceValue = 80;
    unsigned short bezelStatus = 2;
    bool bezelFound = false;
    QTimer* bezelTimer = nullptr;
    QTimer* graceTimer = nullptr;

private:
    // Shows the "Calibration" box with that text over the dialog for 3 s, then hides it.
    void flashCalibrationBox(const QString& text, Qt::WindowModality modality);
    void dropRun(float column0, float column1);
    void stopGraceTimer();
};
