#include "nonprojectedorient.h"

#include "nonprojectedorientdlg.h"

CLastDisplayOrient::CLastDisplayOrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision)
    : COrient(board, model, type, precision)
{
}

CCODlgBase* CLastDisplayOrient::showOnLastDisplay(const std::function<CCODlgBase*(QRect, int, bool)>& make)
{
    findScreenType();
    int index = 0;
    const QRect screen = verifyLastOrientedScreen(index);
    if (m_nType < kSingleScreen || m_nType > kRowsColumnsInClone)
        return nullptr;
    const bool cloned = m_nType == kCloneScreens || m_nType == kRowsColumnsInClone;
    const int display = cloned ? index : 0;
    CCODlgBase* dialog = make(screen, display, cloned);
    if (!dialog)
        return nullptr;
    // Separate screens: the dialog goes on the screen it covers.
    if (cloned)
        placeOnScreen(dialog, index);
    m_dialogs.insert(display, dialog);
    m_nCurrentScreen = display;
    bringToFront(dialog, true);
    return dialog;
}

CNonProjectedOrient::CNonProjectedOrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision)
    : CLastDisplayOrient(board, model, type, precision)
{
}

void CNonProjectedOrient::show()
{
    showOnLastDisplay([this](QRect screen, int display, bool cloned) {
        m_pDialog = new CNonProjectedOrientDlg(m_nBoardNumber, m_nModelNumber, m_precision, screen, nullptr, display);
        if (cloned)
            m_pDialog->setCloneModeScreenNumber(display);
        return m_pDialog;
    });
}
