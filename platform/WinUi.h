#pragma once
// User-interface pieces of the MFC/Win32 emulation: system colours, built-in resource strings,
// message boxes over Qt, the monitor record, and stubs (clipboard, device contexts, tracing)
// whose fixed results send Windows code down its failure path.

#include "CAtlString.h"
#include "WinDefs.h"
#include "WinGeometry.h"

struct tagMONITORINFOEX
{
    DWORD cbSize;  // set by the caller to the record's size before the query
    tagRECT rcMonitor;
    tagRECT rcWork;
    DWORD dwFlags;
    CAtlString szDevice;
};
typedef tagMONITORINFOEX MONITORINFOEX;

// System colour indexes that have a colour; every other index is black.
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// The application palette's colour for the index as red + green * 256 + blue * 65536.
DWORD GetSysColor(int index);

// Built-in resource strings: ids 61473 to 61477; any other id is "Unknown error".
// Copies at most size - 1 characters and a terminator; returns the number copied.
int AfxLoadString(UINT id, wchar_t* buf, UINT size);

// Message-box flags: button set (low 4 bits), icon, default button.
constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_ABORTRETRYIGNORE = 0x02;
constexpr UINT MB_YESNOCANCEL = 0x03;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_RETRYCANCEL = 0x05;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;

// Results: the button clicked; 0 when no box was shown or it closed without a button.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A modal Qt box titled "Quillon" with the flags' buttons and icon; without an icon bit (or
// without a QApplication) no box is shown and the result is 0. helpId is not used.
int AfxMessageBox(const wchar_t* text, UINT flags = MB_OK, UINT helpId = 0);
// The text of the resource string id; helpId 0xFFFFFFFF passes id as the help id.
int AfxMessageBox(UINT id, UINT flags = MB_OK, UINT helpId = 0xFFFFFFFFu);

struct AFX_MODULE_STATE;
// Null.
AFX_MODULE_STATE* AfxGetStaticModuleState();

// Tracing does nothing.
inline void ATLTRACE(const char*, ...) {}
inline void ATLTRACE(const wchar_t*, ...) {}

// Clipboard stubs: 0 / null.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
BOOL CloseClipboard();
int GetClipboardFormatName(UINT format, wchar_t* buf, int size);
UINT RegisterClipboardFormat(const wchar_t* name);
BOOL IsClipboardFormatAvailable(UINT format);

// Device-context stubs: 0 / null.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC device);
