#pragma once
// System metrics and monitors of the Qt desktop. The calls need a QApplication; without one the
// metrics answer 0 and the monitor record is not filled. GUI thread.

#include <cstdint>

#include "CAtlString.h"
#include "WinDefs.h"
#include "WinGeometry.h"
#include "WinUi.h"

// Monitor handles are the Qt desktop's screen indexes.
typedef intptr_t HMONITOR;
typedef intptr_t LPARAM;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CXBORDER = 32;
constexpr int SM_CYBORDER = 33;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;
constexpr int SM_SAMEDISPLAYFORMAT = 81;

// MonitorFromRect's flag that asks for no default monitor.
constexpr DWORD MONITOR_DEFAULTTONULL = 0;

// See the table of indexes above; 0 for any other index or without a desktop. The virtual-screen
// metrics (76 to 79) are those of the primary screen's widget of a virtual desktop, else 0.
int GetSystemMetrics(int index);

typedef BOOL (*MONITORENUMPROC)(HMONITOR monitor, HDC device, tagRECT* rect, LPARAM data);
// Calls back once per screen (once with 0 without a desktop) when device and clip are both null;
// TRUE.
BOOL EnumDisplayMonitors(HDC device, const tagRECT* clip, MONITORENUMPROC callback, LPARAM data);
// Device name (the screen number), primary flag and monitor rectangle (right and bottom the last
// pixel); FALSE without a desktop. The work rectangle is left as it is.
BOOL GetMonitorInfo(HMONITOR monitor, tagMONITORINFOEX* info);
// Always 0, the null monitor.
HMONITOR MonitorFromRect(const tagRECT* rect, DWORD flags);
