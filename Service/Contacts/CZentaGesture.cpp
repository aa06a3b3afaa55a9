#include "CZentaGesture.h"

#include "CContactHandler.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"

namespace {

tagPOINT PositionOf(const _GESTURE_EVENT& event)
{
    return tagPOINT{static_cast<LONG>(event.ptContact.X()), static_cast<LONG>(event.ptContact.Y())};
}

}  // namespace

CZentaGesture::CZentaGesture(boost::shared_ptr<CMouseHandler> mouse, int board)
    : m_mouseHandler(std::move(mouse)), m_nBoard(board)
{
}

CZentaGesture::CZentaGesture(boost::shared_ptr<CMouseHandler> mouse, CContactHandler* contacts, int board)
    : m_mouseHandler(std::move(mouse)), m_pContactHandler(contacts), m_nBoard(board)
{
}

CZentaGesture::CZentaGesture(boost::shared_ptr<CMouseHandler> mouse, CMultiPointContactHandler* contacts, int board)
    : m_mouseHandler(std::move(mouse)), m_pMultiPointHandler(contacts), m_nBoard(board)
{
}

bool CZentaGesture::IsMouseGesture(const _GESTURE_EVENT& event)
{
    return event.eType == GEST_POINT || event.eType == GEST_TWOFINGERTAP;
}

int CZentaGesture::GestureBegin(_GESTURE_EVENT& event)
{
    if (!IsMouseGesture(event) || !m_mouseHandler)
        return 1;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int zone = settings.GetBoardDoubleClickZoneSize(m_nBoard);
    const bool assist = settings.GetBoardIsDoubleClickAssistOn(m_nBoard);
    const int pointerId = m_pContactHandler ? m_pContactHandler->GetPointerID() : 0;
    m_mouseHandler->SetPointerID(pointerId);
    // A board number without a board object (the board went off line) draws with tool mode 0.
    CZENTABoard* board = settings.GetBoardCZENTABoardPtr(m_nBoard);
    m_mouseHandler->SetToolMode(board ? board->GetToolMode(GetContactId(pointerId)) : TM_UNKNOWN);
    if (event.eType == GEST_TWOFINGERTAP)
        m_mouseHandler->SetNextMouseClick(ZENTABoardPrivate::RIGHT_MOUSE_CLICK);
    m_mouseHandler->MouseButtonDown(event.ptContact.Id(), PositionOf(event), zone, assist, 65535);
    return 0;
}

int CZentaGesture::GestureMove(_GESTURE_EVENT& event)
{
    if (!IsMouseGesture(event) || !m_mouseHandler)
        return 1;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    m_mouseHandler->MouseMoveTo(event.ptContact.Id(), PositionOf(event), settings.GetBoardDoubleClickZoneSize(m_nBoard),
                                settings.GetBoardIsDoubleClickAssistOn(m_nBoard), false, 65535);
    return 0;
}

int CZentaGesture::GestureEnd(_GESTURE_EVENT& event)
{
    if (!IsMouseGesture(event) || !m_mouseHandler)
        return 1;
    m_mouseHandler->MouseButtonUp(event.ptContact.Id(), PositionOf(event));
    return 0;
}
