#pragma once
// The interactive table's two modes over the engine's table records (matrices, corner-camera
// map, six points; not owned) and a copy of the bezel profile buffer: the orientation, one
// CTableOrientationDlg per display, and the calibration that follows it (TableCalibration.h).
// Nothing is stored.
//
// Threads: the GUI thread only.

#include <QRect>
#include <QVector>

#include "TableCalibration/TableRecords.h"
#include "cobase.h"

// What both table modes keep.
class CTableMode : public CCOBase {
    Q_OBJECT

public:
    CTableMode(int board, int model, CO_PRECISION precision, ProjMatrix_t* matrices, char* cameraMap,
               OrientOrCalibPoint_t* points, QVector<unsigned char> profiles);

protected:
    ProjMatrix_t* m_matrices;
    char* m_cameraMap;
    OrientOrCalibPoint_t* m_points;
    QVector<unsigned char> m_profiles;
};

class CTableOrientation : public CTableMode {
    Q_OBJECT

public:
    CTableOrientation(int board, int model, ProjMatrix_t* matrices, char* cameraMap, OrientOrCalibPoint_t* points,
                      QVector<unsigned char> profiles);

    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;
};
