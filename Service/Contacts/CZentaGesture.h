#pragma once
// The gesture chain's last stage: pointer gestures become a button down, moves and an up of the
// service's mouse handler, and a two-finger tap a right click at its position. Other gesture types
// leave the mouse alone and yield 1. Runs on the thread that delivers the events; the mouse handler
// has its own lock.

#include <boost/shared_ptr.hpp>

#include "CZentaGestureStage.h"

class CMouseHandler;
class CContactHandler;
class CMultiPointContactHandler;

class CZentaGesture : public CZentaGestureStage {
public:
    CZentaGesture(boost::shared_ptr<CMouseHandler> mouse, int board);
    CZentaGesture(boost::shared_ptr<CMouseHandler> mouse, CContactHandler* contacts, int board);
    CZentaGesture(boost::shared_ptr<CMouseHandler> mouse, CMultiPointContactHandler* contacts, int board);

    void SetContactHandler(CContactHandler* contacts) { m_pContactHandler = contacts; }
    void SetContactHandler(CMultiPointContactHandler* contacts) { m_pMultiPointHandler = contacts; }

    // 0 for pointer gestures and two-finger taps, 1 (no mouse call) for other types and without a
    // mouse handler (before the service made its own).
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    int GestureEnd(_GESTURE_EVENT& event) override;

private:
    static bool IsMouseGesture(const _GESTURE_EVENT& event);

    boost::shared_ptr<CMouseHandler> m_mouseHandler;
    CContactHandler* m_pContactHandler = nullptr;
    CMultiPointContactHandler* m_pMultiPointHandler = nullptr;
    int m_nBoard;
};
