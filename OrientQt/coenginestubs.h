#pragma once
// The modes of the orientation program that this build does not have yet. Each has the
// constructor of its class; its run shows nothing and writes one line naming the mode to the
// Qt warning log. A mode's own class replaces its stand-in here.
//
// Threads: the GUI thread only.

#include <QRect>
#include <QVector>

#include "cobase.h"
#include "coenginetypes.h"

// The run of a mode without its dialogs.
class CCOPendingMode : public CCOBase {
    Q_OBJECT
public:
    CCOPendingMode(const char* name, int board, int model, CO_PRECISION precision);

    // Writes "Veraze: <name> is not available in this build" and returns 0.
    int process() override;
    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;

    const char* name() const { return m_name; }

private:
    const char* m_name;
};

class CKavioCalibration : public CCOPendingMode {
    Q_OBJECT
public:
    CKavioCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision, bool orientAfterCalibrate);

private:
    bool m_bOrientAfterCalibrate;
};

class CKavioCameraEnumeration : public CCOPendingMode {
    Q_OBJECT
public:
    CKavioCameraEnumeration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);
};

