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

CKavioCalibration::CKavioCalibration(int board, int model, CALIBRATION_TYPE, CO_PRECISION precision,
                                     bool orientAfterCalibrate)
    : CCOPendingMode("the camera-board calibration", board, model, precision),
      m_bOrientAfterCalibrate(orientAfterCalibrate)
{
}

CKavioCameraEnumeration::CKavioCameraEnumeration(int board, int model, CALIBRATION_TYPE, CO_PRECISION precision)
    : CCOPendingMode("the camera enumeration", board, model, precision)
{
}

