#include "TableOrientation.h"

#include <utility>

#include "TableOrientationDlg.h"

CTableMode::CTableMode(int board, int model, CO_PRECISION precision, ProjMatrix_t* matrices, char* cameraMap,
                       OrientOrCalibPoint_t* points, QVector<unsigned char> profiles)
    : CCOBase(board, model, precision),
      m_matrices(matrices),
      m_cameraMap(cameraMap),
      m_points(points),
      m_profiles(std::move(profiles))
{
}

CTableOrientation::CTableOrientation(int board, int model, ProjMatrix_t* matrices, char* cameraMap,
                                     OrientOrCalibPoint_t* points, QVector<unsigned char> profiles)
    : CTableMode(board, model, CO_PRECISION_6_POINTS, matrices, cameraMap, points, std::move(profiles))
{
}

CCODlgBase* CTableOrientation::createCODialog(QRect rect, int index, QWidget* parent)
{
    return new CTableOrientationDlg(m_matrices, m_cameraMap, m_points, m_profiles, m_nBoardNumber, m_nModelNumber,
                                    m_precision, rect, parent, index);
}
