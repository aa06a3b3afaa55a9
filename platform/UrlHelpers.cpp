#include "UrlHelpers.h"

namespace {

struct SchemePrefix {
    const wchar_t* prefix;
    int code;
};

// Tested in this order; the first prefix that matches wins.
const SchemePrefix kRecognised[] = {
    {L"http://", URLPROTOCOL_HTTP},       {L"https://", URLPROTOCOL_HTTPS},
    {L"ftp://", URLPROTOCOL_FTP},         {L"file://", URLPROTOCOL_FILE},
    {L"mailto:", URLPROTOCOL_MAILTO},     {L"gopher://", URLPROTOCOL_GOPHER},
    {L"nntp://", URLPROTOCOL_NNTP},       {L"telnet://", URLPROTOCOL_TELNET},
    {L"news:", URLPROTOCOL_NEWS},         {L"wais://", URLPROTOCOL_WAIS},
    {L"prospero://", URLPROTOCOL_PROSPERO},
};

bool IsOnlyScheme(const CAtlString& url, int code)
{
    return url.CompareNoCase(GetAppropriateProtocol(code)) == 0;
}

}  // namespace

int GetUrlProtocol(const CAtlString& url)
{
    CAtlString lower(url);
    lower.MakeLower();
    for (const SchemePrefix& scheme : kRecognised) {
        if (lower.Find(scheme.prefix) == 0)
            return scheme.code;
    }
    return URLPROTOCOL_UNKNOWN;
}

CAtlString GetAppropriateProtocol(int code)
{
    switch (code) {
    case URLPROTOCOL_FILE: return CAtlString(L"file://");
    case URLPROTOCOL_MAILTO: return CAtlString(L"mailto://");
    case URLPROTOCOL_FTP: return CAtlString(L"ftp://");
    case URLPROTOCOL_GOPHER: return CAtlString(L"gopher://");
    case URLPROTOCOL_NNTP: return CAtlString(L"nntp://");
    case URLPROTOCOL_TELNET: return CAtlString(L"telnet://");
    case URLPROTOCOL_NEWS: return CAtlString(L"news:");
    case URLPROTOCOL_WAIS: return CAtlString(L"wais://");
    case URLPROTOCOL_HTTPS: return CAtlString(L"https://");
    case URLPROTOCOL_PROSPERO: return CAtlString(L"prospero://");
    default: return CAtlString(L"http://");
    }
}

bool MakeValidHyperlink(CAtlString& url)
{
    if (url.IsEmpty())
        return false;
    url.Trim();
    url.Replace(L'\\', L'/');

    const int code = GetUrlProtocol(url);
    if (IsOnlyScheme(url, code))
        return false;
    if (code != URLPROTOCOL_UNKNOWN)
        return true;

    if (url.Find(L'/') < 0 && url.Find(L"www.") < 0 && url.Find(L"WWW.") < 0)
        return false;
    if (url.Find(L"://") >= 0)
        return false;
    url.Insert(0, L"http://");
    return true;
}

bool IsValidURL(const CAtlString& url)
{
    const int code = GetUrlProtocol(url);
    return code != URLPROTOCOL_UNKNOWN && !url.IsEmpty() && !IsOnlyScheme(url, code);
}
