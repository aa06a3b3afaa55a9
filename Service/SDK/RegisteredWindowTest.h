#pragma once
// Whether a registered window shows on a board's display, for the overlay decision. Opens its
// own connection to the default X display; any thread.

#include "CZBSDKWnd.h"
#include "WinGeometry.h"

// Passes when `registered` is the foreground window; otherwise it must show more than 10 % of
// its area in `rect` and either have the foreground window among its ancestors or be found
// under at least two of four points sampled inside it (the foreground window's frame counts as
// an ancestor). Fails when the display cannot be opened.
bool CheckRegWndTask(CZBSDKWnd registered, CZBSDKWnd foreground, const tagRECT& rect);

