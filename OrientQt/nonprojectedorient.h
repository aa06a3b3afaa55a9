#pragma once
// The orientation of a board without a projected picture: one dialog, on the screen that holds the
// board's last display, asks for the top-left and the bottom-right corner of the board's active
// area and stores them as the board's full-scale calibration data.
//
// Threads: the GUI thread only.

#include <functional>

#include <QRect>

#include "orient.h"

class CCODlgBase;
class QWidget;

// A mode of one dialog on the screen that holds the board's last display.
class CLastDisplayOrient : public COrient {
    Q_OBJECT

public:
    CLastDisplayOrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision);

protected:
    // Builds the dialog by `make` (screen rectangle, display number, whether the layout clones the
    // screens) for the screen of the board's last display, and shows it full screen with the
    // keyboard. The dialog joins the base's dialogs, which own it and whose event loop it ends by
    // closing. Null when the layout has no such screen.
    CCODlgBase* showOnLastDisplay(const std::function<CCODlgBase*(QRect, int, bool)>& make);
};

class CNonProjectedOrientDlg;

class CNonProjectedOrient : public CLastDisplayOrient {
    Q_OBJECT

public:
    CNonProjectedOrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision);

    void show() override;

protected:
    // Null until show; owned through the base's dialogs.
    CNonProjectedOrientDlg* m_pDialog = nullptr;
};
