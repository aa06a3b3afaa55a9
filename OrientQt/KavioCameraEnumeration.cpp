#include "KavioCameraEnumeration.h"

#include "KavioCameraEnumerationDlg.h"

CKavioCameraEnumeration::CKavioCameraEnumeration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision)
    : CKavioBase(board, model, type, precision)
{
}

CCODlgBase* CKavioCameraEnumeration::createCODialog(QRect rect, int index, QWidget* parent)
{
    return new CKavioCameraEnumerationDlg(m_nBoardNumber, m_nModelNumber, m_precision, cameraSystemType, rect, parent,
                                          index);
}
