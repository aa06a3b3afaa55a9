#pragma once
// The interactive table's calibration mode, run after the table orientation over the same
// engine records (not owned) and a copy of the bezel profile buffer: one CTableCalibrationDlg
// per display. Nothing is stored.
//
// Threads: the GUI thread only.

#include <QRect>
#include <QVector>

#include "TableCalibration/TableRecords.h"
#include "cobase.h"

class CTableCalibration : public CCOBase {
    Q_OBJECT

public:
    CTableCalibration(int board, int model, ProjMatrix_t* matrices, char* cameraMap, OrientOrCalibPoint_t* points,
                      QVector<unsigned char> profiles);

    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;

protected:
    ProjMatrix_t* m_matrices;
    char* m_cameraMap;
    OrientOrCalibPoint_t* m_points;
    QVector<unsigned char> m_profiles;
};
