#include "TableCalibration.h"

#include <utility>

#include "TableCalibrationDlg.h"

CTableCalibration::CTableCalibration(int board, int model, ProjMatrix_t* matrices, char* cameraMap,
                                     OrientOrCalibPoint_t* points, QVector<unsigned char> profiles)
    : CTableMode(board, model, CO_PRECISION_4_POINTS, matrices, cameraMap, points, std::move(profiles))
{
}

CCODlgBase* CTableCalibration::createCODialog(QRect rect, int index, QWidget* parent)
{
    return new CTableCalibrationDlg(m_matrices, m_cameraMap, m_points, m_profiles, m_nBoardNumber, m_nModelNumber,
                                    m_precision, rect, parent, index);
}
