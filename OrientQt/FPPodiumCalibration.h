#pragma once
// The podium calibration of the first podium generation (models 160 and 161): one full-screen
// dialog per display draws the user's free strokes while the controller calibrates in its
// calibration mode, until the controller needs no further pass. The standard orientation follows
// unless the user cancelled (proceedWithOrient).
//
// Threads: the GUI thread only.

#include <QRect>

#include "cobase.h"

class CFPPodiumCalibration : public CCOBase {
    Q_OBJECT

public:
    CFPPodiumCalibration(int board, int model);

    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;
};
