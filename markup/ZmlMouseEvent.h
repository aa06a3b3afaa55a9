#pragma once
// A pointer event: the point it was made at, the current point (mapped in place by containers
// into each child's coordinates and back), the button held and a running translation.

#include "ZmlEvent.h"

#include "SDTypes.h"

class ZmlMouseEvent : public ZmlEvent {
public:
    // (0, 0) with no button.
    ZmlMouseEvent();
    ZmlMouseEvent(float x, float y, ZML_MOUSE_BUTTON button);

    // The current point.
    float GetX() const { return m_point.X; }
    float GetY() const { return m_point.Y; }
    // The point the event was made with; never changes.
    float GetOriginalX() const { return m_originalX; }
    float GetOriginalY() const { return m_originalY; }
    // The current point, for mapping it in place.
    PointF* PointPtr() { return &m_point; }
    ZML_MOUSE_BUTTON GetButtonHeld() const { return m_button; }

    // Moves the current point and adds the step to the running translation.
    void Translate(float dx, float dy);
    // Moves the current point back by the running translation and clears it.
    void UndoAllTranslates();

private:
    float m_originalX;
    float m_originalY;
    PointF m_point;
    ZML_MOUSE_BUTTON m_button;
    float m_dx = 0;
    float m_dy = 0;
};

typedef boost::shared_ptr<ZmlMouseEvent> ZmlMouseEventPtr;
