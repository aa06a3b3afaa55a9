#pragma once
// The touch frame's full-screen target dialog: its four targets lie where the controller's fixed
// points put them, the logo and the lines are placed by those targets, the target moves only when
// the run says the controller took a point, and there is no going back: Escape asks the service
// to cancel, the keys that step back or switch displays do nothing. The pointer is hidden over it.
//
// Threads: the GUI thread only (the board-settings events come through the base's queued
// processing once the dialog is shown).

#include <QCursor>
#include <QRect>

#include "CalibrationDlg.h"

class CCalvenneCalibration;

class CCalvenneCalibrationDlg : public CCalibrationDlg {
    Q_OBJECT

public:
    // `points` holds `count` fixed points (x, y) in the frame's units (0 to 32767); the run is not
    // owned and may be null.
    CCalvenneCalibrationDlg(CCalvenneCalibration* run, int board, int model, CO_PRECISION precision, QRect rect,
                            QWidget* parent, int screenIndex, int count, float (*points)[2]);
    // Gives back the cursor the dialog had when it was built.
    ~CCalvenneCalibrationDlg() override;

    // Puts the targets on the fixed points.
    void CreateCalibrationPoints(int count, float (*points)[2]);
    void getPointToDraw() override;
    // Beeps and moves the target one on.
    void nextCalibrationPoint();

    void drawBackground(QPainter& painter) override;
    void loadMessages() override;
    // Straight along a row, or down a column; a move up jumps.
    void moveTargetNext() override;

    // Ignored: the camera sequence of the base never runs here.
    void OnRawDataFromController(int board, int id, unsigned char* payload, int length) override;
    void OnFPCalibrationStarted(int board) override;
    void OnFPCalibrationFinished(int board) override;
    void OnFPCalibrationCanceled(int board) override;
    void OnFPCalibrationStatus(int board, int status, int pointIndex) override;
    void OnFPCalibrationPointQuery(int board, int count, int index, float x, float y) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Attaches, then starts the controller's calibration.
    void showEvent(QShowEvent* event) override;
    // By the targets instead of the rows: the prompt midway between targets v/2 and v/2 + 1, the
    // line under it midway between targets m - 1 and m (v rows; m is 1 below three rows, else
    // v/2 + 1).
    void messageLinePositions(int lineHeight, int& promptY, int& secondY, QPoint& rowPoint) override;

private:
    QPoint target(int index) const;

    CCalvenneCalibration* m_pRun;
    COrientPointsCalvenneHelper m_fixedPoints;
    QCursor m_savedCursor;
};
