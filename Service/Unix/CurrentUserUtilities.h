#pragma once
// Starts programs and opens URLs for the logged-in user on behalf of board commands. Made and
// destroyed by the command that needs it.

#include "CAtlString.h"

class CurrentUserUtilities {
public:
    CurrentUserUtilities() = default;
    virtual ~CurrentUserUtilities() = default;
    CurrentUserUtilities(const CurrentUserUtilities&) = delete;
    CurrentUserUtilities& operator=(const CurrentUserUtilities&) = delete;

    // There is no user token on this platform: null.
    void* GetCurrentUserToken() { return nullptr; }
    // Starts the program with the argument text through the service's tools launcher (shown
    // normally, not waited for). Always true: the launcher logs its own failures.
    bool LaunchAppAsCurrentUser(const wchar_t* program, const wchar_t* arguments);
    // Opens the URL with the desktop's opener, the URL as its one argument, in the background.
    // Always true.
    bool OpenURLAsCurrentUser(const wchar_t* url);
};
