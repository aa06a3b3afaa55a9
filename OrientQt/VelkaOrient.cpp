#include "VelkaOrient.h"

#include "VelkaOrientDlg.h"

CVelkaOrient::CVelkaOrient(int board, int model) : CCOBase(board, model, CO_PRECISION_4_POINTS) {}

CCODlgBase* CVelkaOrient::createCODialog(QRect rect, int index, QWidget* parent)
{
    return new CVelkaOrientDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, index);
}
