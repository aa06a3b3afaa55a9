#include "coenginestubs.h"

#include <QtGlobal>

CCOPendingMode::CCOPendingMode(const char* name, int board, int model, CO_PRECISION precision)
    : CCOBase(board, model, precision), m_name(name)
{
}

int CCOPendingMode::process()
{
    qWarning("Veraze: %s is not available in this build", m_name);
    return 0;
}

CCODlgBase* CCOPendingMode::createCODialog(QRect, int, QWidget*)
{
    return nullptr;
}

CTessalyBoomSetting::CTessalyBoomSetting(int board, int model)
    : CCOPendingMode("the boom setting", board, model, CO_PRECISION_25_POINTS)
{
}

CTessalyAlignment::CTessalyAlignment(int board, int model)
    : CCOPendingMode("the light-curtain alignment", board, model, CO_PRECISION_25_POINTS)
{
}

CBellagonCalibration::CBellagonCalibration(int board, int model, CALIBRATION_TYPE, CO_PRECISION precision)
    : CCOPendingMode("the camera-bar calibration", board, model, precision)
{
}

CCorvexCalibration::CCorvexCalibration(int board, int model, CALIBRATION_TYPE, CO_PRECISION precision)
    : CCOPendingMode("the two-camera calibration", board, model, precision)
{
}

CCalvenneCalibration::CCalvenneCalibration(int board, int model, ORIENT_TYPE, CO_PRECISION precision)
    : CCOPendingMode("the touch-frame calibration", board, model, precision)
{
}

CCOPendingTableMode::CCOPendingTableMode(const char* name, int board, int model, CO_PRECISION precision,
                                         ProjMatrix_t* matrix, char* order, OrientOrCalibPoint_t* points,
                                         QVector<unsigned char> data)
    : CCOPendingMode(name, board, model, precision),
      m_pMatrix(matrix),
      m_pOrder(order),
      m_pPoints(points),
      m_data(std::move(data))
{
}

CTableOrientation::CTableOrientation(int board, int model, ProjMatrix_t* matrix, char* order,
                                     OrientOrCalibPoint_t* points, QVector<unsigned char> data)
    : CCOPendingTableMode("the table orientation", board, model, CO_PRECISION_6_POINTS, matrix, order, points, std::move(data))
{
}

CTableCalibration::CTableCalibration(int board, int model, ProjMatrix_t* matrix, char* order,
                                     OrientOrCalibPoint_t* points, QVector<unsigned char> data)
    : CCOPendingTableMode("the table calibration", board, model, CO_PRECISION_4_POINTS, matrix, order, points, std::move(data))
{
}
