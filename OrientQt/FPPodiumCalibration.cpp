#include "FPPodiumCalibration.h"

#include "FPPodiumCalibrationDlg.h"

CFPPodiumCalibration::CFPPodiumCalibration(int board, int model) : CCOBase(board, model, CO_PRECISION_4_POINTS) {}

CCODlgBase* CFPPodiumCalibration::createCODialog(QRect rect, int index, QWidget* parent)
{
    return new CFPPodiumCalibrationDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, index);
}
