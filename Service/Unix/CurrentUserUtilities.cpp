#include "CurrentUserUtilities.h"

#include "CAppLauncher.h"
#include "CBoardToolsLauncher.h"
#include "CGlobals.h"

bool CurrentUserUtilities::LaunchAppAsCurrentUser(const wchar_t* program, const wchar_t* arguments)
{
    theApp_G.m_toolsLauncher.LaunchExecutable(CAtlString(program), CAtlString(arguments), SW_SHOWNORMAL, false,
                                              nullptr);
    return true;
}

bool CurrentUserUtilities::OpenURLAsCurrentUser(const wchar_t* url)
{
    // The desktop's opener, detached, with the URL as its one argument: no shell sees it.
    CAppLauncher::OpenDocument(CAtlString(url));
    return true;
}
