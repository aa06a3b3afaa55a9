#pragma once
// Online help: help buttons open pages of the maker's help service in the desktop's web browser,
// through "xdg-open" with the address as its one argument. Every part taken from the caller is
// percent-encoded (all but letters, digits and "-._~").

#include <QString>

#include "CAtlString.h"
#include "WinDefs.h"

// The server of the help pages.
constexpr const char* kOnlineHelpHost = "help.zentatechnologies.com";

// DisplayOnlineHelp(context, "quillon"), with an empty context for the first form.
HRESULT DisplayOnlineHelp();
HRESULT DisplayOnlineHelp(const CAtlString& context);
// DisplayOnlineHelp(context, project, "11_0_0").
HRESULT DisplayOnlineHelp(const CAtlString& context, const CAtlString& project);
// The four-argument form in the locale code of the user's interface language (the language settings
// cache of the empty product key).
HRESULT DisplayOnlineHelp(const CAtlString& context, const CAtlString& project, const CAtlString& version);

// Opens "http://<host>/redirect/?lang=<language>&project=<project>&version=<version>&system=linux",
// followed by "&context=<topic>" for a non-empty topic; a ".htm" after the topic's first character
// ends it. Does not wait for the browser; the answer is always E_FAIL.
HRESULT DisplayOnlineHelp(const CAtlString& context, const CAtlString& project, const CAtlString& version,
                          const CAtlString& language);
// The address the four-argument DisplayOnlineHelp opens, and the one DisplayOnlineHelp(context)
// opens.
QString OnlineHelpAddress(const CAtlString& context, const CAtlString& project, const CAtlString& version,
                          const CAtlString& language);
QString OnlineHelpAddress(const CAtlString& context);

// Opens "http://<host>/english/linux/help/quillon/11_0_0/index.htm", followed by "#<topic>" for a
// non-empty topic. The three further arguments are not used. True when the opener was started.
bool DisplayHelp(const CAtlString& context, unsigned int, int, const CAtlString&);

// The language folder of the static help pages: "english".
CAtlString GetLanguage();

// Does nothing; true.
bool DisplayQuillonTutorial(unsigned long, unsigned int);
