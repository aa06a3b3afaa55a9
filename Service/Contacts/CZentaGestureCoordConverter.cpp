#include "CZentaGestureCoordConverter.h"

void CZentaGestureCoordConverter::Initialize(IZentaGesture* next, float srcW, float srcH, float dstW, float dstH)
{
    m_pNext = next;
    m_fSrcWidth = srcW;
    m_fSrcHeight = srcH;
    m_fDstWidth = dstW;
    m_fDstHeight = dstH;
}

void CZentaGestureCoordConverter::Initialize(IZentaGesture* next, IZentaGesturePointCorrection* correction)
{
    m_pNext = next;
    m_pCorrection = correction;
}

bool CZentaGestureCoordConverter::Convert(_GESTURE_EVENT& event)
{
    if (!m_pNext)
        return false;
    CFPoint position(event.ptContact.X(), event.ptContact.Y());
    if (m_pCorrection) {
        CFPoint calibrated, display, displaySecond;
        m_pCorrection->CorrectRawPt(position, calibrated, display, displaySecond);
        position = display;
    } else {
        position.x = float(static_cast<long double>(position.x) * m_fDstWidth / m_fSrcWidth);
        position.y = float(static_cast<long double>(position.y) * m_fDstHeight / m_fSrcHeight);
    }
    event.ptContact = ContactPointAt(event.ptContact, position.x, position.y);
    return true;
}

int CZentaGestureCoordConverter::GestureBegin(_GESTURE_EVENT& event)
{
    return Convert(event) ? m_pNext->GestureBegin(event) : 1;
}

int CZentaGestureCoordConverter::GestureMove(_GESTURE_EVENT& event)
{
    return Convert(event) ? m_pNext->GestureMove(event) : 1;
}

int CZentaGestureCoordConverter::GestureEnd(_GESTURE_EVENT& event)
{
    return Convert(event) ? m_pNext->GestureEnd(event) : 1;
}

void CZentaGestureCoordConverter::SetThresholds(float threshold)
{
    if (m_pNext)
        m_pNext->SetThresholds(threshold);
}
