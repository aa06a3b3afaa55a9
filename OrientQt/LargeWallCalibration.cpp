#include "LargeWallCalibration.h"

#include "LargeWallCalibrationDlg.h"

CLargeWallCalibration::CLargeWallCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision,
                                             int panelIndex, bool resizable)
    : CCalibration(board, model, type, precision), panelIndex(panelIndex), resizable(resizable)
{
}

CCODlgBase* CLargeWallCalibration::createCODialog(QRect rect, int screen, QWidget* parent)
{
    return new CLargeWallCalibrationDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, screen, panelIndex,
                                        resizable);
}
