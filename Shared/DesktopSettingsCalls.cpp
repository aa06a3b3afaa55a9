#include "DesktopSettingsCalls.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cwchar>
#include <vector>

#include "CExceptionBase.h"

namespace {

// The desktop widget of the running QApplication, or null.
QDesktopWidget* Desktop()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::desktop() : nullptr;
}

int StyleMetric(int metric)
{
    QStyle* style = QApplication::style();
    return style ? style->pixelMetric(static_cast<QStyle::PixelMetric>(metric)) : 0;
}

// The primary screen's widget of a virtual desktop, or null.
QWidget* VirtualPrimaryWidget(QDesktopWidget* desktop)
{
    return desktop->isVirtualDesktop() ? desktop->screen(desktop->primaryScreen()) : nullptr;
}

// Whether every screen has the primary one's depth (and so its number of colours). Asked of the
// screens themselves: the desktop's screen widgets have no metrics of their own.
int SameDisplayFormat()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return 0;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->depth() != primary->depth())
            return 0;
    return 1;
}

}  // namespace

int GetSystemMetrics(int index)
{
    QDesktopWidget* desktop = Desktop();
    if (!desktop)
        return 0;
    const int primary = desktop->primaryScreen();
    QWidget* virtualPrimary = nullptr;
    switch (index) {
    case SM_CXSCREEN:
        return desktop->screenGeometry(primary).width();
    case SM_CYSCREEN:
        return desktop->screenGeometry(primary).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return StyleMetric(9);
    case SM_CYCAPTION:
        return StyleMetric(26);
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return desktop->availableGeometry(primary).width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return desktop->availableGeometry(primary).height();
    case SM_CXBORDER:
    case SM_CYBORDER:
        return StyleMetric(46);
    case SM_XVIRTUALSCREEN:
        virtualPrimary = VirtualPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->x() : 0;
    case SM_YVIRTUALSCREEN:
        virtualPrimary = VirtualPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->y() : 0;
    case SM_CXVIRTUALSCREEN:
        virtualPrimary = VirtualPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->frameGeometry().width() : 0;
    case SM_CYVIRTUALSCREEN:
        virtualPrimary = VirtualPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->frameGeometry().height() : 0;
    case SM_CMONITORS:
        return desktop->screenCount();
    case SM_SAMEDISPLAYFORMAT:
        return SameDisplayFormat();
    default:
        return 0;
    }
}

tagRECT GetPrimaryScreenRect()
{
    return tagRECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

BOOL EnumDisplayMonitors(HDC device, const tagRECT* clip, MONITORENUMPROC callback, LPARAM data)
{
    QDesktopWidget* desktop = Desktop();
    const int count = desktop ? desktop->screenCount() : 1;
    if (device || clip || !callback)
        return TRUE;
    for (int i = 0; i < count; ++i)
        callback(static_cast<HMONITOR>(i), nullptr, nullptr, data);
    return TRUE;
}

BOOL GetMonitorInfo(HMONITOR monitor, tagMONITORINFOEX* info)
{
    if (!info)
        return FALSE;
    info->szDevice.Format(L"%d", static_cast<int>(monitor));
    QDesktopWidget* desktop = Desktop();
    if (!desktop)
        return FALSE;
    const int screen = static_cast<int>(monitor);
    info->dwFlags = screen == desktop->primaryScreen() ? 1 : 0;
    const QRect geometry = desktop->screenGeometry(screen);
    info->rcMonitor = tagRECT{geometry.left(), geometry.top(), geometry.left() + geometry.width() - 1,
                              geometry.top() + geometry.height() - 1};
    return TRUE;
}

HMONITOR MonitorFromRect(const tagRECT*, DWORD)
{
    return 0;
}

BOOL EnumDisplaySettings(const wchar_t*, DWORD, _devicemode* record)
{
    if (record) {
        record->dmFields |= DM_DISPLAYORIENTATION;
        record->dmDisplayOrientation = 0;
    }
    return TRUE;
}

DWORD GetPrivateProfileString(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*, DWORD, const wchar_t*)
{
    return 0;
}

BOOL WritePrivateProfileString(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*)
{
    return 0;
}

CAtlString GetPrivateProfileStringUtil(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                       const wchar_t* file)
{
    std::vector<wchar_t> buffer(512, L'\0');
    for (;;) {
        const DWORD read = GetPrivateProfileString(section, key, defaultValue, buffer.data(),
                                                   static_cast<DWORD>(buffer.size()), file);
        if (read != buffer.size() || buffer.size() > 4096)
            break;
        buffer.assign(buffer.size() * 2, L'\0');
    }
    buffer.back() = L'\0';
    return CAtlString(buffer.data());
}

int GetPrivateProfileIntUtil(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* file)
{
    CAtlString fallback;
    fallback.Format(L"%d", defaultValue);
    const CAtlString text = GetPrivateProfileStringUtil(section, key, fallback, file);
    int value = 0;
    return swscanf(text.GetString(), L"%d", &value) == 1 ? value : defaultValue;
}

unsigned long GetPrivateProfileHexUtil(const wchar_t* section, const wchar_t* key, unsigned long defaultValue,
                                       const wchar_t* file)
{
    CAtlString fallback;
    fallback.Format(L"0x%08x", static_cast<unsigned>(defaultValue));
    const CAtlString text = GetPrivateProfileStringUtil(section, key, fallback, file);
    unsigned int value = 0;
    return swscanf(text.GetString(), L"0x%08x", &value) == 1 ? value : defaultValue;
}

BOOL WritePrivateProfileStringUtil(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                   const wchar_t* file)
{
    return WritePrivateProfileString(section, key, value, file);
}

BOOL WritePrivateProfileIntUtil(const wchar_t* section, const wchar_t* key, int value, const wchar_t* file)
{
    CAtlString text;
    text.Format(L"%d", value);
    return WritePrivateProfileString(section, key, text, file);
}

BOOL WritePrivateProfileHexUtil(const wchar_t* section, const wchar_t* key, unsigned long value,
                                const wchar_t* file)
{
    CAtlString text;
    text.Format(L"0x%08x", static_cast<unsigned>(value));
    return WritePrivateProfileString(section, key, text, file);
}

BOOL RemoveProfileSection(const wchar_t* file, const wchar_t* section)
{
    return WritePrivateProfileString(section, nullptr, nullptr, file);
}

CAtlString GetLastErrorStringFromDWORD(unsigned long code)
{
    return CAtlString(GetSystemErrorDescriptionW(static_cast<int>(code)).get());
}
