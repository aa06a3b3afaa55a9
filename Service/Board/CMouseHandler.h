#pragma once
// Turns contacts into X pointer events through a mouse injector: which button a contact presses
// (the next-click mode, else the button behaviour), double clicks, holding the pointer still on a
// double click, the drag setting and the move delay. Every down, up and move is also written to
// the last-mouse-event record. The service holds one, shared; further ones belong to the
// multi-point contact handler.
//
// Threads: the boards' data threads and the gesture thread call it; one lock (m_lock) serialises
// every operation, so one handler's button state is never torn between two callers.

#include <cstdint>

#include "CSCriticalSection.h"
#include "ToolMode.h"
#include "WinGeometry.h"

class IMouse;
class IKeyboard;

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

// What the injector carries with each event to name the current board; cached per current board
// so that no event reads settings.
struct MouseInjectorIdentity {
    int productId = 0;
    int serialNumber = 0;
    int displayName = 0;
};

class CMouseHandler {
public:
    // Left-button behaviour, no pending click mode, nothing pressed; the double-click time from the
    // desktop. Sets up the last-mouse-event record when the process has none yet.
    CMouseHandler();
    virtual ~CMouseHandler();
    CMouseHandler(const CMouseHandler&) = delete;
    CMouseHandler& operator=(const CMouseHandler&) = delete;

    void MouseButtonDown(int pointerId, tagPOINT pt, int zone, bool dblClickAssist, unsigned short pressure);
    void MouseButtonUp(int pointerId, tagPOINT pt);
    // press asks for a button down when none is down.
    void MouseMoveTo(int pointerId, tagPOINT pt, int zone, bool dblClickAssist, bool press, unsigned short pressure);
    // Releases a held button, then a click of the service's injector: 1 left, 2 right, 3 middle.
    void MouseClick(int pointerId, ZENTABoardPrivate::NEXTMOUSECLICK which);
    void MouseScrollWheel(int pointerId, int delta);
    void SetNextMouseClick(ZENTABoardPrivate::NEXTMOUSECLICK mode);

    ZENTABoardPrivate::NEXTMOUSECLICK GetMouseButtonBehaviour() const;
    ZENTABoardPrivate::NEXTMOUSECLICK GetNextMouseClick() const;
    void SetContactBehaviour(ZENTABoardPrivate::NEXTMOUSECLICK behaviour);
    unsigned int GetDoubleClickTime() const { return m_uDoubleClickTime; }
    // The injector; null until set, and then the service's injector is used.
    void SetIMouse(IMouse* mouse);
    IMouse* GetIMouse() const;
    // The keyboard for the modifier keys; null: the service's.
    void SetIKeyboard(IKeyboard* keyboard);
    void SetPointerID(int pointerId);
    int GetPointerID() const;
    void SetToolMode(_TOOL_MODE mode);
    _TOOL_MODE GetToolMode() const;
    // The current board's identity, carried by every later event.
    void SetInjectorIdentity(const MouseInjectorIdentity& identity);
    bool IsButtonDown() const;
    bool OverridePressureOnFloatMouse() const { return false; }

    // Log names of the modes.
    static const wchar_t* NextClickName(int mode);
    static const wchar_t* BehaviourName(int mode);
    static const wchar_t* ToolModeName(int mode);

private:
    IMouse* Injector();
    // The pointer id, tool mode and time of a down or move in the last-mouse-event record.
    void RecordEvent(int pointerId, uint32_t now);
    void PrepareInjector(IMouse* mouse, int pointerId);
    void PressModifier(int behaviour, bool press);
    void ReleaseHeldButton(int pointerId);

    // Guards every member below.
    mutable CSCriticalSection m_lock;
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
    IKeyboard* m_pKeyboard = nullptr;  // not owned
    bool m_bDoubleClick = false;
    int32_t m_nLastDownX = 0;
    int32_t m_nLastDownY = 0;
    bool m_bMovedBeyondZone = false;
    _TOOL_MODE m_eToolMode = TM_UNKNOWN;
    MouseInjectorIdentity m_identity;
    bool m_bHasDown = false;  // a down was sent since construction
};
