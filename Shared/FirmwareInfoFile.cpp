#include "FirmwareInfoFile.h"

#include <cwctype>
#include <sstream>

#include "ClientFile.h"

namespace {

// A firmware list is a few KiB; a file past this is not one.
constexpr size_t kMaxFileBytes = 1 << 20;

std::wstring Trimmed(const std::wstring& text)
{
    const auto first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return std::wstring();
    const auto last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::wstring Lowered(std::wstring text)
{
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    return text;
}

std::wstring LookupName(const std::wstring& section, const std::wstring& key)
{
    return Lowered(section) + L'\n' + Lowered(key);
}

std::wstring Unquoted(const std::wstring& value)
{
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

CFirmwareInfoFile::CFirmwareInfoFile(const CAtlString& path)
{
    // The file is the drivers' (or the user's): read as client files are, never waiting on a FIFO.
    std::string text;
    ReadClientFile(path, kMaxFileBytes, &text, nullptr, ClientFileOwners::kUserOrRoot);
    std::istringstream in(text);
    std::string line;
    std::wstring section;
    while (std::getline(in, line)) {
        const std::wstring text = Trimmed(CAtlString(line.c_str()).GetString());
        if (text.empty() || text[0] == L';' || text[0] == L'#')
            continue;
        if (text.front() == L'[' && text.back() == L']') {
            section = Trimmed(text.substr(1, text.size() - 2));
            continue;
        }
        const auto equals = text.find(L'=');
        if (equals == std::wstring::npos)
            continue;
        m_values.emplace(LookupName(section, Trimmed(text.substr(0, equals))),
                         Unquoted(Trimmed(text.substr(equals + 1))));
    }
}

CAtlString CFirmwareInfoFile::GetString(const CAtlString& section, const CAtlString& key,
                                        const CAtlString& defaultValue) const
{
    const auto found = m_values.find(LookupName(section.GetString(), key.GetString()));
    if (found == m_values.end())
        return defaultValue;
    return CAtlString(found->second.c_str(), static_cast<int>(found->second.size()));
}
