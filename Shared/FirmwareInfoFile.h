#pragma once
// Read access to an INI file of firmware records: "[section]" lines and "key=value" lines below
// them. Section and key names compare without regard to case; names and values are trimmed, and a
// value wrapped in double quotes loses them. Lines starting with ";" or "#" are comments. The file is
// read as UTF-8 when it is opened; a missing file holds nothing.

#include <map>
#include <string>

#include "CAtlString.h"

class CFirmwareInfoFile {
public:
    explicit CFirmwareInfoFile(const CAtlString& path);

    // The value of key in section, or defaultValue when either is absent.
    CAtlString GetString(const CAtlString& section, const CAtlString& key, const CAtlString& defaultValue) const;

private:
    // "section\nkey" in lower case -> value; the first occurrence wins.
    std::map<std::wstring, std::wstring> m_values;
};
