#include "TessalyBoomSetting.h"

#include "TessalyBoomSettingDlg.h"

CTessalyBoomSetting::CTessalyBoomSetting(int board, int model) : CCOBase(board, model, CO_PRECISION_25_POINTS) {}

void CTessalyBoomSetting::processScreens()
{
    CCOBase::processScreens();
    frontDialogOnScreen(m_specifiedScreen);
}

CCODlgBase* CTessalyBoomSetting::createCODialog(QRect rect, int display, QWidget* parent)
{
    return new CTessalyBoomSettingDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, display);
}

void CTessalyBoomSetting::setSpecifiedScreen(QRect rect)
{
    m_specifiedScreen = rect;
}

QRect CTessalyBoomSetting::verifyLastOrientedScreen(int& index)
{
    return lastOrientedScreenOfLayout(index);
}
