#pragma once
// The orientation of an icon strip: one dialog, on the screen that holds the board's last display,
// takes the strip's two corners and stores the strip's rectangle under the strip's name.
//
// Threads: the GUI thread only.

#include "CAtlString.h"
#include "nonprojectedorient.h"

class CStripOrientDlg;

class CStripOrient : public CLastDisplayOrient {
    Q_OBJECT

public:
    // stripType: 0 the pen-tray strip, 1 the display strip, 2 the custom strip.
    CStripOrient(int board, int model, ORIENT_TYPE type, int stripType, CO_PRECISION precision);

    void show() override;

    // "PenTrayStrip", "DisplayStrip", "CustomStrip"; empty for any other type.
    static CAtlString stripName(int stripType);

protected:
    // Null until show; owned through the base's dialogs.
    CStripOrientDlg* m_pDialog = nullptr;
    int m_nStripType;
};
