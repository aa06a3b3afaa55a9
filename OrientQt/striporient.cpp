#include "striporient.h"

#include "striporientdlg.h"

CStripOrient::CStripOrient(int board, int model, ORIENT_TYPE type, int stripType, CO_PRECISION precision)
    : CLastDisplayOrient(board, model, type, precision), m_nStripType(stripType)
{
}

CAtlString CStripOrient::stripName(int stripType)
{
    switch (stripType) {
    case 0: return CAtlString(L"PenTrayStrip");
    case 1: return CAtlString(L"DisplayStrip");
    case 2: return CAtlString(L"CustomStrip");
    default: return CAtlString();
    }
}

void CStripOrient::show()
{
    const CAtlString name = stripName(m_nStripType);
    showOnLastDisplay([&](QRect screen, int display, bool cloned) {
        m_pDialog = new CStripOrientDlg(m_nBoardNumber, m_nModelNumber, m_precision, screen, nullptr, display, name);
        if (cloned)
            m_pDialog->SetCloneModeScreenNumber(display);
        return m_pDialog;
    });
}
