#pragma once
// Turns contacts into X pointer events through a mouse injector. The service holds one, shared;
// further ones belong to the multi-point contact handler.

#include <cstdint>

#include "ToolMode.h"

class IMouse;

namespace ZENTABoardPrivate {
// Which button the next click presses.
enum NEXTMOUSECLICK : int32_t {
    NEXT_CLICK_NOT_SET = 0,
    LEFT_MOUSE_CLICK = 1,
    RIGHT_MOUSE_CLICK = 2,
    MIDDLE_MOUSE_CLICK = 3,
    FLOAT_MOUSE_CLICK = 4,
    SHIFT_MOUSE_CLICK = 5,
    CTRL_MOUSE_CLICK = 6,
    ALT_MOUSE_CLICK = 7,
    ERASER_MOUSE_CLICK = 8,
    PEN_MOUSE_CLICK = 9,
    FINGER_MOUSE_CLICK = 10,
};
}  // namespace ZENTABoardPrivate

class CMouseHandler {
public:
    // Left-button behaviour, no pending click mode, nothing pressed; the double-click time from the
    // desktop.
    CMouseHandler();
    virtual ~CMouseHandler();
    CMouseHandler(const CMouseHandler&) = delete;
    CMouseHandler& operator=(const CMouseHandler&) = delete;

    ZENTABoardPrivate::NEXTMOUSECLICK GetMouseButtonBehaviour() const { return m_eButtonBehaviour; }
    ZENTABoardPrivate::NEXTMOUSECLICK GetNextMouseClick() const { return m_eNextMouseClick; }
    unsigned int GetDoubleClickTime() const { return m_uDoubleClickTime; }
    // The injector; null until set, and then the service's injector is used.
    void SetIMouse(IMouse* mouse) { m_pMouse = mouse; }
    IMouse* GetIMouse() const { return m_pMouse; }
    void SetPointerID(int pointerId) { m_nPointerID = pointerId; }
    int GetPointerID() const { return m_nPointerID; }
    void SetToolMode(_TOOL_MODE mode) { m_eToolMode = mode; }
    _TOOL_MODE GetToolMode() const { return m_eToolMode; }

private:
    ZENTABoardPrivate::NEXTMOUSECLICK m_eButtonBehaviour = ZENTABoardPrivate::LEFT_MOUSE_CLICK;
    ZENTABoardPrivate::NEXTMOUSECLICK m_eNextMouseClick = ZENTABoardPrivate::NEXT_CLICK_NOT_SET;
    unsigned short m_nDownBehaviour = 0;
    bool m_bButtonDown = false;
    bool m_bRightClickBubbleShown = false;
    unsigned int m_uDoubleClickTime = 0;
    int32_t m_nLastSentX = 0;
    int32_t m_nLastSentY = 0;
    uint32_t m_dwLastDownTime = 0;
    int m_nLastPointerID = 0;
    int m_nPointerID = 0;
    IMouse* m_pMouse = nullptr;  // not owned
    bool m_bDoubleClick = false;
    int32_t m_nLastDownX = 0;
    int32_t m_nLastDownY = 0;
    bool m_bMovedBeyondZone = false;
    _TOOL_MODE m_eToolMode = TM_UNKNOWN;
};
