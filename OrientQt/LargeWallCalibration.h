#pragma once
// The large wall's calibration run (models 147, 148 and 149): the camera calibration with the
// large wall's target dialog, full screen or in a resizable window.
//
// Threads: the GUI thread only.

#include "Calibration.h"

class CLargeWallCalibration : public CCalibration {
    Q_OBJECT

public:
    CLargeWallCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision, int panelIndex,
                          bool resizable);

    CCODlgBase* createCODialog(QRect rect, int screen, QWidget* parent) override;

protected:
    int panelIndex;
    bool resizable;
};
