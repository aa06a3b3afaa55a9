#pragma once
// The corner-touch orientation of the bezel-touch boards: one full-screen dialog per display asks
// for a steady finger on each of the four corners and sends the four touches to the controller,
// which orients itself.
//
// Threads: the GUI thread only.

#include <QRect>

#include "cobase.h"

class CVelkaOrient : public CCOBase {
    Q_OBJECT

public:
    // Four targets in two columns and two rows.
    CVelkaOrient(int board, int model);

    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;
};
