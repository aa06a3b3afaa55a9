#pragma once
// Camera enumeration of the camera boards: the camera system type made sure of, then one
// enumeration dialog per display.
//
// Threads: the GUI thread only.

#include "KavioBase.h"

class CKavioCameraEnumeration : public CKavioBase {
    Q_OBJECT

public:
    CKavioCameraEnumeration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);

    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;
};
