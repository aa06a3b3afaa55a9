#pragma once
// The desktop calls the settings use: system metrics and monitors of the Qt desktop, display
// settings, private profile files (which read nothing and write nothing in the service) and the
// text of a system error code. The metrics need a QApplication; without one they answer 0.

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

// See the table of indexes above; 0 for any other index or without a desktop.
int GetSystemMetrics(int index);
// {0, 0, SM_CXSCREEN, SM_CYSCREEN}: the default display rectangle of a board.
tagRECT GetPrimaryScreenRect();

typedef BOOL (*MONITORENUMPROC)(HMONITOR monitor, HDC device, tagRECT* rect, LPARAM data);
// Calls back once per screen when device and clip are both null; TRUE.
BOOL EnumDisplayMonitors(HDC device, const tagRECT* clip, MONITORENUMPROC callback, LPARAM data);
// Device name, primary flag and monitor rectangle (right and bottom the last pixel); FALSE without
// a desktop. The work rectangle is left as it is.
BOOL GetMonitorInfo(HMONITOR monitor, tagMONITORINFOEX* info);
// The first screen.
HMONITOR MonitorFromRect(const tagRECT* rect, DWORD flags);

// The display mode record: field mask and display orientation.
struct _devicemode {
    DWORD dmFields = 0;
    DWORD dmDisplayOrientation = 0;
};
typedef _devicemode DEVMODE;
constexpr DWORD DM_DISPLAYORIENTATION = 0x80;
// Marks the orientation valid and not rotated; TRUE.
BOOL EnumDisplaySettings(const wchar_t* device, DWORD mode, _devicemode* record);

// Private profile files: nothing is read or written.
DWORD GetPrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                              wchar_t* buffer, DWORD size, const wchar_t* file);
BOOL WritePrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                               const wchar_t* file);
CAtlString GetPrivateProfileStringUtil(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                       const wchar_t* file);
// The default when the text does not parse.
int GetPrivateProfileIntUtil(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* file);
unsigned long GetPrivateProfileHexUtil(const wchar_t* section, const wchar_t* key, unsigned long defaultValue,
                                       const wchar_t* file);
BOOL WritePrivateProfileStringUtil(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                   const wchar_t* file);
BOOL WritePrivateProfileIntUtil(const wchar_t* section, const wchar_t* key, int value, const wchar_t* file);
BOOL WritePrivateProfileHexUtil(const wchar_t* section, const wchar_t* key, unsigned long value,
                                const wchar_t* file);
BOOL RemoveProfileSection(const wchar_t* file, const wchar_t* section);

// strerror of the code.
CAtlString GetLastErrorStringFromDWORD(unsigned long code);
