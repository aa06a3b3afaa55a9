#pragma once
// Making the service's SDK server at start-up. One retry counter serves two failures: a
// constructor that throws CExceptionBase and a server whose listening port is 0. Each failure while
// the counter is below kSDKServerRetries is logged, pauses and tries again, so at most six servers
// are built; a server whose port is still 0 after that is kept. Other exceptions pass through.

#include <functional>

#include "CExceptionBase.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"

constexpr int kSDKServerRetries = 5;
constexpr unsigned int kSDKServerRetryPauseMs = 2000;

// Builds the server with `construct` (`Server` has GetServerPort()), waiting with `pause` before
// each retry, and logs the outcome at level 1. The server, owned by the caller, or null.
template <class Server>
Server* CreateSDKServerWithRetries(const std::function<Server*()>& construct,
                                   const std::function<void(unsigned int)>& pause)
{
    static const wchar_t kPortZero[] =
        L"Error: A port could not be opened (port number is 0).  This is typically caused by problem with "
        L"sockets.  Is TCP/IP installed on your computer?";
    int retries = 0;
    Server* server = nullptr;
    for (;;) {
        try {
            server = construct();
        } catch (CExceptionBase& error) {
            if (retries >= kSDKServerRetries)
                break;
            const wchar_t* description = error.GetErrorDescriptionW();
            ZBDEBUGLOG(ZBLOG_SERVICE,
                       L"Exception thrown while creating ZBSDK server (Error code = %d, desc = %s).  Will try again...",
                       error.GetErrorCode(), description ? description : L"");
            ++retries;
            pause(kSDKServerRetryPauseMs);
            continue;
        }
        if (server && server->GetServerPort() == 0 && retries < kSDKServerRetries) {
            ++retries;
            delete server;
            server = nullptr;
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s", kPortZero);
            pause(kSDKServerRetryPauseMs);
            continue;
        }
        break;
    }
    if (!server)
        ZBLOG(ZBLOG_SERVICE, IDS_SDK_SERVER_FAILED);
    else if (server->GetServerPort() == 0)
        ZBDEBUGLOG(ZBLOG_SERVICE, L"%s", kPortZero);
    else
        ZBDEBUGLOG(ZBLOG_SERVICE, L"ZBSDK: Port number %d.", static_cast<int>(server->GetServerPort()));
    return server;
}
