#pragma once
// The mouse injector over Xlib and XTest. The posting operations only queue a QMyMouseEvent to
// the object; the application's main thread performs the requests in posting order through its Qt
// event loop (an object made before the application exists stays with its creating thread), on
// the Qt application's X display (opened on first use, retried while there is none). Pauses are
// XTest's server-side delays; the performing thread never sleeps. Without XTest only moves work.

#include <QObject>

#include "IMouse.h"

typedef struct _XDisplay Display;
class QMyMouseEvent;

class CMouse : public IMouse, private QObject {
public:
    CMouse();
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
    bool event(QEvent* event) override;
    void Post(QMyMouseEvent* event);
    void Perform(const QMyMouseEvent& request);

    // Takes the application's display when none is held yet; false while there is none.
    bool OpenDisplay();
    void MoveTo(int x, int y);
    void MoveBy(int dx, int dy);
    void Button(IMOUSE_CLICK_TYPE click, bool press, unsigned long delayMs = 0);
    void Wheel(int n);

    // Owned by Qt; touched only by the performing thread.
    Display* m_pDisplay = nullptr;
    bool m_bXTestAvailable = false;
    bool m_bXineramaActive = false;
};
