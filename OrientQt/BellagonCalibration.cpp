#include "BellagonCalibration.h"

#include "BellagonCalibrationDlg.h"

CBellagonCalibration::CBellagonCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision)
    : CCalibration(board, model, type, precision)
{
}

CCODlgBase* CBellagonCalibration::createCODialog(QRect rect, int screen, QWidget* parent)
{
    return new CBellagonCalibrationDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, screen);
}

void CBellagonCalibration::processScreens()
{
    CCalibration::processScreens();
    for (int screen = 0; screen < m_dialogs.size(); ++screen)
        if (auto* dialog = qobject_cast<CBellagonCalibrationDlg*>(m_dialogs.value(screen, nullptr)))
            connect(dialog, &CBellagonCalibrationDlg::bezelFindComplete, this,
                    &CBellagonCalibration::cancelBezelFinding, Qt::DirectConnection);
}

void CBellagonCalibration::cancelBezelFinding(unsigned char status)
{
    for (CCODlgBase* dialog : m_dialogs)
        if (auto* bar = qobject_cast<CBellagonCalibrationDlg*>(dialog))
            bar->cancelFindBezel(status);
}
