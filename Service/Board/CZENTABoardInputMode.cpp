// What the router asks a board about its display tool bar's input.

#include "CGlobals.h"
#include "CZENTABoard.h"

namespace {

constexpr unsigned char kFirstVideoInputMode = 4;

}  // namespace

bool CZENTABoard::IsInRGBInputMode()
{
    const bool projected = theApp_G.m_serviceSettings.GetBoardIsProjected(m_nBoardNumber);
    return !(projected && GetBoardIsQuintrel() && GetQBarInputMode() >= kFirstVideoInputMode);
}

bool CZENTABoard::IsPentrayInactive()
{
    return theApp_G.m_serviceSettings.GetBoardIsProjected(m_nBoardNumber) &&
           GetBoardStatus() == BOARD_STATUS_NO_DATA && IsInRGBInputMode();
}
