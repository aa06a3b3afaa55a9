#pragma once
// The camera bar's calibration run (models 144 and 155): the camera calibration with the bar's
// target dialog. Each dialog's bezel finding result reaches every dialog of the run.
//
// Threads: the GUI thread only.

#include "Calibration.h"

class CBellagonCalibration : public CCalibration {
    Q_OBJECT

public:
    CBellagonCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);

    void processScreens() override;
    CCODlgBase* createCODialog(QRect rect, int screen, QWidget* parent) override;

public Q_SLOTS:
    // Hands a bezel finding status to every dialog of the run.
    void cancelBezelFinding(unsigned char status);
};
