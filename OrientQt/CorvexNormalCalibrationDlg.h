#pragma once
// The two-camera board's standard target dialog: the camera calibration's stable-column sampling
// on the long column report
//   B2 [.., .., .., status, column 0, row 0, column 1, row 1 (big-endian singles)] (20 bytes;
//   shorter ones are ignored),
// whose rows, both non-zero in a resting report, are the current target's bezel rows. With
// cropping on (board int setting 54) each camera is told where to look for the next target:
//   spot light B5 [lensTarget, camera, x, y, w, h (16-bit big-endian)] (11 bytes),
// the window in image coordinates (640 × 256) and cut to the image; windows exist for six and
// fifteen targets only. The columns are undistorted by each camera's lens before the solve.
//
// Threads: the GUI thread only.

#include "CorvexCalibrationDlg.h"

class CCorvexNormalCalibrationDlg : public CCorvexCalibrationDlg {
    Q_OBJECT

public:
    CCorvexNormalCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent,
                                int screen);

    using CCalibrationDlg::onRawColumn;
    // One long column report; true when it moved to the next target.
    bool onRawColumn(unsigned char status, float column0, float row0, float column1, float row1);
    void onRawColumnState(bool on) override;
    void OnRawDataFromController(int board, int id, unsigned char* payload, int length) override;
    bool sendDDCalibrationData() override;
    void moveTargetPrev() override;
    void drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString extra) override;

    // The two windows of that target (nothing past target 14 or for other target counts).
    void sendSpotLightUpdate(unsigned short target);
    void sendSpotLightCommand(unsigned char lensTarget, unsigned char camera, unsigned short x, unsigned short y,
                              unsigned short w, unsigned short h);

protected:
    void showEvent(QShowEvent* event) override;

    bool croppingEnabled = false;
};
