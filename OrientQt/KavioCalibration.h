#pragma once
// The calibration of the camera boards: one calibration dialog per display; in a layout of
// several screens the first dialog to hear every camera spares the others their own check.
//
// Threads: the GUI thread only.

#include "KavioBase.h"

class CKavioCalibration : public CKavioBase {
    Q_OBJECT

public:
    CKavioCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision, bool orientAfterCalibrate);

    void doXinerama() override;
    void doCloneScreen() override;
    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;

public Q_SLOTS:
    // Every dialog of the run skips its own camera check and expects that many cameras.
    void cancelKavioCameraCheck(int count);

protected:
    bool orientAfter;

private:
    void connectCameraChecks();
};
