#include "DesktopSettingsCalls.h"

#include <cwchar>
#include <vector>

#include "CExceptionBase.h"

tagRECT GetPrimaryScreenRect()
{
    return tagRECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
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
