#pragma once
// The two-camera board's calibration run (model 150): the camera calibration whose target dialog
// board int setting 58 chooses, 0 the standard dialog, 1 the advanced one (always six targets).
// Any other value gives no dialog, and the run ends as one without dialogs.
//
// Threads: the GUI thread only.

#include "Calibration.h"

class CCorvexCalibration : public CCalibration {
    Q_OBJECT

public:
    CCorvexCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);

    CCODlgBase* createCODialog(QRect rect, int screen, QWidget* parent) override;
};
