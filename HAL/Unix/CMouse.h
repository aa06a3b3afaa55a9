#pragma once
// The mouse injector over Xlib and XTest. A request is performed at once on the calling thread,
// through that thread's own connection to the Qt application's X display (opened on the
// thread's first request, once the application has its display, and kept until the thread
// ends), and flushed; nothing waits for the server. So one thread's moves, presses and releases
// reach the server in the order it made them, and no request waits for another thread. Pauses
// are XTest's server-side delays; the calling thread never sleeps. Without XTest only moves work.

#include "IMouse.h"

typedef struct _XDisplay Display;

class CMouse : public IMouse {
public:
    CMouse() = default;
    ~CMouse() override = default;

    int SystemRelativeMouseDown(IMOUSE_CLICK_TYPE click, bool flag) override;
    int SystemRelativeMouseMove(int dx, int dy) override;
    int SystemRelativeMouseUp(IMOUSE_CLICK_TYPE click, bool flag) override;
    void SystemRelativeMouseClick(IMOUSE_CLICK_TYPE click, bool flag) override;
    void SystemMouseScrollWheel(int n) override;
    int SystemAbsoluteMouseDown(int, IMOUSE_CLICK_TYPE click, int x, int y, bool flag, IMOUSE_POINTER_TYPE,
                                unsigned short) override;
    int SystemAbsoluteMouseDownAfter(unsigned long delayMs, IMOUSE_CLICK_TYPE click, int x, int y,
                                     IMOUSE_POINTER_TYPE, unsigned short) override;
    int SystemAbsoluteMouseMove(int, int x, int y, IMOUSE_POINTER_TYPE, unsigned short) override;
    int SystemAbsoluteMouseUp(int, IMOUSE_CLICK_TYPE click, int x, int y, bool flag, IMOUSE_POINTER_TYPE,
                              unsigned short) override;
    void UpdateVirtualMouseDisplayInfo() override {}
    void ToolChange(IMOUSE_TOOL_TYPE) override {}
    void BypassDrivers(bool) override {}
    void BypassVTPCDriver(bool) override {}

    // Buttons are never swapped.
    static IMOUSE_CLICK_TYPE SwapButtonsIfNeeded(IMOUSE_CLICK_TYPE click) { return click; }
    // The X button a click type is injected as: right 3, middle 2, anything else 1.
    static unsigned int XButton(IMOUSE_CLICK_TYPE click);

private:
    // The calling thread's connection, or null while the application has no X display (or the
    // thread's connection could not be made).
    struct Connection;
    static Connection* ThreadConnection();
    // Makes the requests on the calling thread's connection, when it has one, and flushes them.
    template <typename Requests>
    void Perform(Requests requests);

    void MoveTo(Connection& connection, int x, int y);
    static void MoveBy(Connection& connection, int dx, int dy);
    static void Button(Connection& connection, IMOUSE_CLICK_TYPE click, bool press, unsigned long delayMs = 0);
    static void Wheel(Connection& connection, int n);
};
