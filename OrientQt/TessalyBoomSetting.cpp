#include "TessalyBoomSetting.h"

#include "TessalyBoomSettingDlg.h"
#include "codlgbase.h"

CTessalyBoomSetting::CTessalyBoomSetting(int board, int model) : CCOBase(board, model, CO_PRECISION_25_POINTS) {}

void CTessalyBoomSetting::processScreens()
{
    CCOBase::processScreens();
    for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it) {
        if (it.value()->getScreenGeometry() != m_specifiedScreen)
            continue;
        it.value()->setFlashTarget(true);
        m_nCurrentScreen = it.key();
        break;
    }
}

CCODlgBase* CTessalyBoomSetting::createCODialog(QRect rect, int display, QWidget* parent)
{
    return new CTessalyBoomSettingDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, display);
}

void CTessalyBoomSetting::setSpecifiedScreen(QRect rect)
{
    m_specifiedScreen = rect;
}
