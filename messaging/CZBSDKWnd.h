#pragma once
// A client window as the board SDK knows it: one native X11 window id; 0 means no window.

#include <cstdint>

#include "WinGeometry.h"

class CZBSDKWnd {
public:
    CZBSDKWnd() = default;
    CZBSDKWnd(unsigned long window) : m_window(static_cast<uint32_t>(window)) {}

    bool IsEmpty() const { return m_window == 0; }
    void Empty() { m_window = 0; }
    bool operator==(const CZBSDKWnd& other) const { return m_window == other.m_window; }
    bool operator!=(const CZBSDKWnd& other) const { return m_window != other.m_window; }
    void SetWindow(unsigned long window) { m_window = static_cast<uint32_t>(window); }
    unsigned long GetWindow() const { return m_window; }

    // The window's rectangle on the screen (its inner size at its position in the root window),
    // asked of the display DISPLAY names over the process's one connection for these queries
    // (any thread). False, the rectangle untouched, when no display can be reached or the
    // window's geometry cannot be read.
    bool GetWindowRect(tagRECT& rect) const;
    // Add (subtract) the window rectangle's left and top to (from) x and y; the point stays as
    // it is when the rectangle cannot be read. Always true.
    bool ClientToScreen(int& x, int& y) const;
    bool ScreenToClient(int& x, int& y) const;

private:
    uint32_t m_window = 0;
};
