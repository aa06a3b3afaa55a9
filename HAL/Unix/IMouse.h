#pragma once
// The mouse interface of the device layer: buttons, relative and absolute moves and the wheel,
// injected into the X display. Any thread may call it.

#include <atomic>

// Button of a request. Any other value is taken as the left button.
enum IMOUSE_CLICK_TYPE : int {
    IMOUSE_CLICK_LEFT = 0,
    IMOUSE_CLICK_RIGHT = 1,
    IMOUSE_CLICK_MIDDLE = 2,
};

// Passed through for the callers; the injector does not look at them.
enum IMOUSE_POINTER_TYPE : int {};
enum IMOUSE_TOOL_TYPE : int {};

// Which request a posted mouse event carries. Values above 7 are performed as a button press.
enum IMOUSE_EVENT_TYPE : int {
    IMOUSE_EVENT_RELATIVE_DOWN = 0,
    IMOUSE_EVENT_RELATIVE_MOVE = 1,
    IMOUSE_EVENT_RELATIVE_UP = 2,
    IMOUSE_EVENT_RELATIVE_CLICK = 3,
    IMOUSE_EVENT_WHEEL = 4,
    IMOUSE_EVENT_ABSOLUTE_DOWN = 5,
    IMOUSE_EVENT_ABSOLUTE_MOVE = 6,
    IMOUSE_EVENT_ABSOLUTE_UP = 7,
};

class IMouse {
public:
    virtual ~IMouse() = default;

    // Each posts the request and returns at once (0 where an int is returned); nothing that
    // happens later is reported. The flags, the leading int, the pointer type and the unsigned
    // short of the absolute requests are accepted and not used.
    virtual int SystemRelativeMouseDown(IMOUSE_CLICK_TYPE click, bool flag) = 0;
    virtual int SystemRelativeMouseMove(int dx, int dy) = 0;
    virtual int SystemRelativeMouseUp(IMOUSE_CLICK_TYPE click, bool flag) = 0;
    virtual void SystemRelativeMouseClick(IMOUSE_CLICK_TYPE click, bool flag) = 0;
    // n clicks of button 4 (n > 0) or |n| clicks of button 5 (n < 0).
    virtual void SystemMouseScrollWheel(int n) = 0;
    // Moves to (x, y) of the target screen's root window, then presses.
    virtual int SystemAbsoluteMouseDown(int, IMOUSE_CLICK_TYPE click, int x, int y, bool flag, IMOUSE_POINTER_TYPE,
                                        unsigned short) = 0;
    // Moves to (x, y) at once, and presses delayMs later (the X server waits; the caller does not).
    virtual int SystemAbsoluteMouseDownAfter(unsigned long delayMs, IMOUSE_CLICK_TYPE click, int x, int y,
                                             IMOUSE_POINTER_TYPE, unsigned short) = 0;
    virtual int SystemAbsoluteMouseMove(int, int x, int y, IMOUSE_POINTER_TYPE, unsigned short) = 0;
    // Releases at the current position; x and y are not used.
    virtual int SystemAbsoluteMouseUp(int, IMOUSE_CLICK_TYPE click, int x, int y, bool flag, IMOUSE_POINTER_TYPE,
                                      unsigned short) = 0;
    virtual void UpdateVirtualMouseDisplayInfo() = 0;
    virtual void ToolChange(IMOUSE_TOOL_TYPE tool) = 0;
    virtual void BypassDrivers(bool bypass) = 0;
    virtual void BypassVTPCDriver(bool bypass) = 0;

    // Written by the caller before it injects; read by the performing thread.
    std::atomic<int> m_nScreen{0};        // X screen of absolute moves while Xinerama is inactive
    std::atomic<int> m_nProductID{0};     // USB product id of the caller's board
    std::atomic<int> m_nSerialNumber{0};  // its serial number as a number, or its board number
    std::atomic<int> m_nPointerID{0};     // pointer id of the caller's mouse handler
};

// A new mouse injector, owned by the caller. Its requests are performed by the Qt event loop of
// the application's main thread, whichever thread made it.
IMouse* CreateIMouse();
