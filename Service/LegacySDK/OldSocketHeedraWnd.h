#pragma once
// A window of a legacy socket application: its contacts become legacy socket contact messages
// (1107) of its application, relative to the window rectangle; it never takes XML annotations.
// Guarded by the registry lock, taken by the callers.

#include "Brd50HeedraWnd.h"

class OldSocketHeedraWnd : public Brd50HeedraWnd {
public:
    OldSocketHeedraWnd(ZBHeedraApp* app, HWND window, unsigned int down, unsigned int move, unsigned int up,
                       bool needsClipping, bool wantsMouseEvents);
    ~OldSocketHeedraWnd() override = default;

    // Nothing is delivered; true.
    bool SendXMLAnnot(const wchar_t* xml, int board) override;
    // The application's socket message 1107 (0 when the application is not a socket one).
    long PostXYMessage(unsigned int message, unsigned int wParam, long lParam) override;
    // Wants mouse events, for tools 0, 1 and 15 only.
    bool AppWantsMouseEvents(unsigned int tool) override;

    void SetWantsMouseEvents(bool on) { m_bWantsMouseEvents = on; }
    bool GetWantsMouseEvents() const { return m_bWantsMouseEvents; }

private:
    bool m_bWantsMouseEvents;
};
