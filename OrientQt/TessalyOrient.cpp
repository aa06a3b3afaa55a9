#include "TessalyOrient.h"

#include "TessalyOrientDlg.h"

CTessalyOrient::CTessalyOrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision)
    : COrient(board, model, type, precision)
{
}

CCODlgBase* CTessalyOrient::createCODialog(QRect rect, int display, QWidget* parent)
{
    return new CTessalyOrientDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, display);
}
