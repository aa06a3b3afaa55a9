#include "CorvexCalibration.h"

#include "CorvexAdvancedCalibrationDlg.h"
#include "CorvexNormalCalibrationDlg.h"

namespace {

enum CalibrationKind { kStandard = 0, kAdvanced = 1 };

}  // namespace

CCorvexCalibration::CCorvexCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision)
    : CCalibration(board, model, type, precision)
{
}

CCODlgBase* CCorvexCalibration::createCODialog(QRect rect, int screen, QWidget* parent)
{
    const unsigned int kind =
        m_zbsdkBoardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_CORVEX_CALIBRATION_TYPE, m_nBoardNumber);
    switch (kind) {
    case kStandard:
        return new CCorvexNormalCalibrationDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, screen);
    case kAdvanced:
        m_precision = CO_PRECISION_6_POINTS;
        return new CCorvexAdvancedCalibrationDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, screen);
    default:
        return nullptr;
    }
}
