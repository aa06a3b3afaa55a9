#pragma once
// Windows of the X display found by position, focus and title (include after any Qt header: Xlib
// defines macros that Qt's headers use as names). The lookups share one connection to the
// default display (DISPLAY as it is at the call), kept open between calls and used by one call at
// a time, so any thread may call them; an empty handle when the display cannot be opened.

#include <X11/Xlib.h>

#include "CZBSDKWnd.h"

// XGetWindowAttributes through a cache shared by all threads (guarded by its lock) that is emptied
// when its stamp is more than 999 ms old.
Status XGetWindowAttributesCached(Display* display, Window window, XWindowAttributes* attributes);
// The deepest viewable window whose outer rectangle strictly contains the point (root coordinates),
// topmost first; 0 for none.
Window WindowFromPointRecursive(Display* display, Window window, int x, int y);
// The first window of the subtree named exactly name (depth first, topmost first); 0 for none.
Window FindWindowByNameRecursive(Display* display, Window window, const wchar_t* name);

CZBSDKWnd WindowFromPoint_ZBSDKWnd(int x, int y);
CZBSDKWnd GetForegroundWindow_ZBSDKWnd();
CZBSDKWnd FindWindowByName_ZBSDKWnd(const wchar_t* name);
