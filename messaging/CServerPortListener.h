#pragma once
// A continuous search for a server's port: a finder listens while a query goes out every
// time-out, until the port is found or the listener is stopped.

#include <memory>

#include "CServerFinder.h"

class CServerPortListener : public CThreadBase, public CServerFinderCallbackIntf {
public:
    // `callback` is told of the port found (never of 0). Throws CSocketException when the
    // finder's socket cannot be made.
    CServerPortListener(const char* host, const unsigned char* handshake, CServerFinderCallbackIntf* callback,
                        unsigned long timeoutMs);
    ~CServerPortListener() override;

    int Run() override;
    // From the finder: passes a port on, and ends the search in every case.
    void OnServerPortFound(unsigned short port) override;

private:
    std::unique_ptr<CServerFinder> m_finder;
    CServerFinderCallbackIntf* m_callback;
    unsigned long m_timeoutMs;
    CWaitEvent m_foundEvent{false};
};
