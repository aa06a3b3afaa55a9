#pragma once
// The target dialog of the camera calibrations. Shown, it asks the controller for both cameras'
// lenses, switches the raw columns on and samples each target until both cameras' columns stay
// steady for the board's number of samples, then switches the raw columns off, solves both
// cameras' projections and uploads them, and finishes the controller's alignment.
//
// Commands (raw controller data; multi-byte values big-endian):
//   lens query        AC [lensTarget, camera]                    -> AC [.., camera, .. 42 bytes]
//   alignment control 0F [sub, argument, pointCount]              -> 0F [status: 0, 1 fail; 2 ack]
//   raw column switch B1 [rawColumnTarget, 0, 0, 3, 3 on | 0 off] -> B1 [.., .., .., 3 when on]
//   coefficients      12 [00 60, camera 0's six doubles, camera 1's six] -> 12 [result hi, lo]
//   column report     B2 [.., .., .., status, column 0 (single), column 1 (single)]
// A reply shorter than what is read from it is ignored. Replies of any board are taken.
//
// States (calibrationState): 1 idle or stopped, 2 and 3 awaiting camera 0's and camera 1's lens,
// 4 awaiting the raw column switch, 5 sampling, 6 target taken (awaiting the pen's lift), 7 raw
// columns switching off after the last target, 8 solved (awaiting the acknowledgement), 9
// coefficients sent, 10 coefficients taken, 11 finishing, 12 finished or failed.
//
// Subclasses set lensTarget and rawColumnTarget and may replace the sampling rule, the board
// points and the solve.
//
// Texts are translated in the dialog base's context.
//
// Threads: the GUI thread only; the message boxes run nested event loops, so replies go on being
// handled while one is open.

#include <QRect>

#include <vector>

#include "CZBSDK2Test.h"
#include "codlgbase.h"

class QMessageBox;

class CCalibrationDlg : public CCODlgBase, public CZBSDK2Test {
    Q_OBJECT

public:
    CCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent, int screen);
    ~CCalibrationDlg() override;

    // Solves both cameras from the sampled columns; uploads on success, else the error box. False
    // when nothing was solved (also when taking the board points stopped the run).
    virtual bool sendDDCalibrationData();
    virtual void onRawColumnState(bool on);
    // One column report; true when it moved to the next target.
    virtual bool onRawColumn(unsigned char status, float column0, float column1);
    void OnRawDataFromController(int board, int id, unsigned char* payload, int length) override;
    virtual void startCalibrate();
    virtual void stopCalibrate();
    virtual void endCalibrate();
    // The targets' board coordinates into boardX and boardY; a subclass that cannot give them
    // stops the run (state 1) and nothing is solved.
    virtual void getOrientBoardPoints();

    void onCalibrationPoint() override;
    void onLenParameters(unsigned char* payload, int length);
    void lensParameterQuery(char camera);
    void triangulationControl(char sub, char argument);
    void enableRawColumn(bool on);
    void sendTriangulationData();
    void setBoardCalibrationRectangle();
    void sendCancelCalibrationMessage();
    // Accepts and deletes the triangulation error box when it is open.
    void dismissErrorMessage();

    void setShort(int offset, int value);
    void setDouble(int offset, double value);
    // The big-endian single at payload[offset].
    static float getFloat(int offset, unsigned char* payload);

protected:
    // The pen's status in a column report.
    static constexpr unsigned char kStatusResting = 3;
    static constexpr unsigned char kStatusLifted = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Sends txBuffer's txLength bytes.
    void sendTx();
    void handleAlignmentReply(unsigned char status);
    // A box of the calibration's kind (no icon, a default Yes, no parent, modal, on top).
    static QMessageBox* newCalibrationBox(const QString& title, const QString& text);
    // Runs such a box until it is answered; the box holds the keyboard meanwhile (so that Enter
    // answers it) and gives it back to its holder.
    static int runCalibrationBox(QMessageBox* box);
    static void showCalibrationBox(const QString& title, const QString& text);
    // After a solve: starts the controller's alignment (state 8), shows the wait line and the
    // pressed cross, and beeps twice.
    void awaitSolvedAcknowledgement();
    // Runs the "Calibration" box with that text and then stops.
    void failWithBox(const QString& text);
    void startRun(float column0, float column1);

    int calibrationState = 1;
    float lensValues[2][3] = {};
    float opticalCentre[2] = {};
    float focalLength[2] = {};
    // Per camera, one entry per target.
    std::vector<double> cameraColumn[2];
    std::vector<double> bezelRow[2];
    std::vector<double> boardX;
    std::vector<double> boardY;
    double cameraCoefficients[2][6] = {};
    unsigned char rawColumnTarget = 0;
    unsigned char lensTarget = 0;
    unsigned char pointCount = 0;
    unsigned char txBuffer[256] = {};
    unsigned char txLength = 0;
    int stableTolerance = 0;
    int referenceColumn[2] = {};
    float columnSum[2] = {};
    int stableCount = 0;
    int stableRequired = 0;
    QMessageBox* errorBox = nullptr;
};
