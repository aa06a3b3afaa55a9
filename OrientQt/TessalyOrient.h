#pragma once
// The projector's pen orientation mode: the standard orientation with the projector's own target
// dialog, which fits and uploads the projector's coefficients while the user touches the
// 36-point spiral.
//
// Threads: the GUI thread only.

#include <QRect>

#include "orient.h"

class CTessalyOrient : public COrient {
    Q_OBJECT

public:
    CTessalyOrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision);

    CCODlgBase* createCODialog(QRect rect, int display, QWidget* parent) override;
};
