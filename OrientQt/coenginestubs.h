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

class CTessalyBoomSetting : public CCOPendingMode {
    Q_OBJECT
public:
    CTessalyBoomSetting(int board, int model);
};

class CTessalyAlignment : public CCOPendingMode {
    Q_OBJECT
public:
    CTessalyAlignment(int board, int model);
};

class CBellagonCalibration : public CCOPendingMode {
    Q_OBJECT
public:
    CBellagonCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);
};

class CCorvexCalibration : public CCOPendingMode {
    Q_OBJECT
public:
    CCorvexCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision);
};

class CCalvenneCalibration : public CCOPendingMode {
    Q_OBJECT
public:
    CCalvenneCalibration(int board, int model, ORIENT_TYPE type, CO_PRECISION precision);
};

// The table modes keep the engine's records (not owned) and a copy of the profile.
class CCOPendingTableMode : public CCOPendingMode {
    Q_OBJECT
public:
    CCOPendingTableMode(const char* name, int board, int model, CO_PRECISION precision, ProjMatrix_t* matrix,
                        char* order, OrientOrCalibPoint_t* points, QVector<unsigned char> data);

protected:
    ProjMatrix_t* m_pMatrix;
    char* m_pOrder;
    OrientOrCalibPoint_t* m_pPoints;
    QVector<unsigned char> m_data;
};

class CTableOrientation : public CCOPendingTableMode {
    Q_OBJECT
public:
    CTableOrientation(int board, int model, ProjMatrix_t* matrix, char* order, OrientOrCalibPoint_t* points,
                      QVector<unsigned char> data);
};

class CTableCalibration : public CCOPendingTableMode {
    Q_OBJECT
public:
    CTableCalibration(int board, int model, ProjMatrix_t* matrix, char* order, OrientOrCalibPoint_t* points,
                      QVector<unsigned char> data);
};
