#pragma once
// Recognising and repairing URLs by their scheme.

#include "CAtlString.h"

// Scheme codes; URLPROTOCOL_UNKNOWN is any other text.
enum tagURLPROTOCOLS {
    URLPROTOCOL_HTTP = 0,
    URLPROTOCOL_FILE = 1,
    URLPROTOCOL_MAILTO = 2,
    URLPROTOCOL_FTP = 3,
    URLPROTOCOL_GOPHER = 4,
    URLPROTOCOL_NNTP = 5,
    URLPROTOCOL_TELNET = 6,
    URLPROTOCOL_NEWS = 7,
    URLPROTOCOL_WAIS = 8,
    URLPROTOCOL_UNKNOWN = 9,
    URLPROTOCOL_HTTPS = 10,
    URLPROTOCOL_PROSPERO = 11,
};

// The code of the scheme the URL begins with, ignoring case; URLPROTOCOL_UNKNOWN for none.
int GetUrlProtocol(const CAtlString& url);

// The scheme text of a code ("mailto://" for mailto); "http://" for unknown or other values.
CAtlString GetAppropriateProtocol(int code);

// Trims the URL, turns '\' into '/', and puts "http://" before a scheme-less address that holds
// a '/' or "www."/"WWW.". True when the result carries a known scheme and more than the scheme.
bool MakeValidHyperlink(CAtlString& url);

// True when the URL has a known scheme and is more than that scheme's text.
bool IsValidURL(const CAtlString& url);
