#include "TessalyAlignmentMode.h"

#include "TessalyAlignmentDlg.h"

CTessalyAlignment::CTessalyAlignment(int board, int model)
    : CCOBase(board, model, CO_PRECISION_25_POINTS)
{
}

void CTessalyAlignment::setSpecifiedScreen(QRect rect)
{
    m_specifiedScreen = rect;
}

void CTessalyAlignment::processScreens()
{
    CCOBase::processScreens();
    frontDialogOnScreen(m_specifiedScreen);
}

QRect CTessalyAlignment::verifyLastOrientedScreen(int& index)
{
    return lastOrientedScreenOfLayout(index);
}

CCODlgBase* CTessalyAlignment::createCODialog(QRect screen, int display, QWidget* parent)
{
    return new CTessalyAlignmentDlg(m_nBoardNumber, m_nModelNumber, m_precision, screen, parent, display);
}
