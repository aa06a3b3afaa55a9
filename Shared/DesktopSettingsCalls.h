#pragma once
// The desktop calls the settings use: the system metrics and monitors of the Qt desktop (from the
// platform), display settings, private profile files (which read nothing and write nothing in the
// service) and the text of a system error code.

#include "CAtlString.h"
#include "DesktopMetrics.h"
#include "WinDefs.h"
#include "WinGeometry.h"
#include "WinUi.h"

// {0, 0, SM_CXSCREEN, SM_CYSCREEN}: the default display rectangle of a board.
tagRECT GetPrimaryScreenRect();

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
