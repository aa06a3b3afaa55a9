#include "ZmlMouseEvent.h"

ZmlMouseEvent::ZmlMouseEvent() : ZmlMouseEvent(0, 0, ZML_MOUSE_BUTTON_NONE) {}

ZmlMouseEvent::ZmlMouseEvent(float x, float y, ZML_MOUSE_BUTTON button)
    : m_originalX(x), m_originalY(y), m_point(x, y), m_button(button)
{
}

void ZmlMouseEvent::Translate(float dx, float dy)
{
    m_point.X += dx;
    m_point.Y += dy;
    m_dx += dx;
    m_dy += dy;
}

void ZmlMouseEvent::UndoAllTranslates()
{
    m_point.X -= m_dx;
    m_point.Y -= m_dy;
    m_dx = 0;
    m_dy = 0;
}
