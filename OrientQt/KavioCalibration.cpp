#include "KavioCalibration.h"

#include "KavioCalibrationDlg.h"

CKavioCalibration::CKavioCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision,
                                     bool orientAfterCalibrate)
    : CKavioBase(board, model, type, precision), orientAfter(orientAfterCalibrate)
{
}

void CKavioCalibration::doXinerama()
{
    CKavioBase::doXinerama();
    connectCameraChecks();
}

void CKavioCalibration::doCloneScreen()
{
    CKavioBase::doCloneScreen();
    connectCameraChecks();
}

CCODlgBase* CKavioCalibration::createCODialog(QRect rect, int index, QWidget* parent)
{
    return new CKavioCalibrationDlg(m_nBoardNumber, m_nModelNumber, m_precision, cameraSystemType, rect, parent,
                                    index, orientAfter);
}

void CKavioCalibration::cancelKavioCameraCheck(int count)
{
    for (CCODlgBase* dialog : m_dialogs)
        if (auto* kavio = qobject_cast<CKavioDlgBase*>(dialog))
            kavio->cancelKavioCameraCheck(count);
}

void CKavioCalibration::connectCameraChecks()
{
    for (CCODlgBase* dialog : m_dialogs)
        if (auto* kavio = qobject_cast<CKavioCalibrationDlg*>(dialog))
            connect(kavio, &CKavioCalibrationDlg::KavioCameraCheckComplete, this,
                    &CKavioCalibration::cancelKavioCameraCheck);
}
