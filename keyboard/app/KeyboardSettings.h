#pragma once
// The keyboard's own settings: the user's "KeyboardSettings" group. GUI thread only.

#include "CAtlString.h"
#include "SettingsStore.h"

// The stored value, or defaultValue when none is stored.
inline int ReadKeyboardSetting(const wchar_t* name, int defaultValue)
{
    unsigned long status = 0;
    return GetPreferenceInt(1, CAtlString(L"KeyboardSettings"), CAtlString(name), defaultValue, status,
                            CAtlString(L"com.korvix.Registry"));
}

inline void WriteKeyboardSetting(const wchar_t* name, int value)
{
    WritePreferenceInt(1, CAtlString(L"KeyboardSettings"), CAtlString(name), value,
                       CAtlString(L"com.korvix.Registry"));
}
