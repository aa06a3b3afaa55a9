#pragma once
// The target dialog base of the two-camera board (raw columns 9, lens 0x35). After the last target
// it sends the bezel row data before solving:
//   bezel row data AF [rawColumnTarget, 0, bezelRowFormat (3), 24 doubles, most significant byte
//   first] (196 bytes): per target, camera 0's column and row, camera 1's column and row, for the
//   targets bottom left, top right, bottom right, top left, bottom left, bottom right.
// No reply to it is awaited. The end of sampling also stores the display's rectangle and name.
// Destroyed before its last target, it cancels the calibration with the controller.
//
// Threads: the GUI thread only.

#include "CalibrationDlg.h"

class CCorvexCalibrationDlg : public CCalibrationDlg {
    Q_OBJECT

public:
    CCorvexCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent, int screen);
    ~CCorvexCalibrationDlg() override;

    virtual void sendBezelRowData();
    void endCalibrate() override;

protected:
    // Target rows and columns of the grid (index = row + rows · column).
    int targetRows() const;
    int targetColumns() const;

    int bezelRowFormat = 3;
};
