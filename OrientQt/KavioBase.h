#pragma once
// The run shared by the camera boards' calibration and camera enumeration: before any dialog is
// shown it makes sure the board's camera system type (the number of cameras, 2 to 4) is known,
// asking the user to pick one when the service holds another value and writing the answer back.
// Cancelling that choice quits the program and shows no dialog.
//
// Threads: the GUI thread only; the service is asked blocking.

#include "Calibration.h"

class CKavioBase : public CCalibration {
    Q_OBJECT

public:
    CKavioBase(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);

    // The system type first, then the framework's show (none after a cancelled choice).
    void show() override;
    // Reads the system type; one outside 2 to 4 is chosen by the user and written back.
    void getCameraSystemType();
    // The "System Type" choice: cameraSystemType becomes 2, 3 or 4; cancel quits the program.
    void showSystemTypeInputDialog();

protected:
    int cameraSystemType = 0;
    // The user cancelled the system type choice: nothing more is shown.
    bool systemTypeCancelled = false;
};
