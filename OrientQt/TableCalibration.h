#pragma once
// The interactive table's calibration mode, run after the table orientation over the same
// engine records: one CTableCalibrationDlg per display. Nothing is stored.
//
// Threads: the GUI thread only.

#include "TableOrientation.h"

class CTableCalibration : public CTableMode {
    Q_OBJECT

public:
    CTableCalibration(int board, int model, ProjMatrix_t* matrices, char* cameraMap, OrientOrCalibPoint_t* points,
                      QVector<unsigned char> profiles);

    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;
};
