#pragma once
// The run of every camera calibration mode: the orientation run with the calibration type kept
// beside it. Its subclasses make the mode's target dialogs (createCODialog stays pure).
//
// Threads: the GUI thread only.

#include "cobase.h"
#include "coenginetypes.h"

class CCalibration : public CCOBase {
    Q_OBJECT

public:
    CCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);

protected:
    CALIBRATION_TYPE calibrationType;
};
