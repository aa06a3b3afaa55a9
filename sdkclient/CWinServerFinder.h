#pragma once
// The fixed-port finder. A fixed client port is configured only through the environment
// (FIXED_PORT_VARIABLE, read at program start); without one it never reports a port and discovery
// is always by multicast. With one, a client connects to that port alone and does not search.

#include "CThreadBase.h"

// Receiver of a fixed-port search result.
class CWinServerFinderCallbackIntf {
public:
    virtual ~CWinServerFinderCallbackIntf() = default;
    virtual void OnWinServerPortFound(unsigned short port) = 0;
};

class CWinServerFinder : public CThreadBase {
public:
    // Keeps only the callback.
    explicit CWinServerFinder(CWinServerFinderCallbackIntf* callback) : m_callback(callback)
    {
        SetThreadName("sdk-find-server");
    }
    // Joins the thread while this object is whole: the base would stop a thread that may not
    // have entered Run yet.
    ~CWinServerFinder() override { Join(); }

    // Names the fixed client port, in decimal.
    static constexpr const char* FIXED_PORT_VARIABLE = "ZB_SDK_SERVICE_PORT";
    // The port a decimal text names; 0 for none, for another text and for a number above 65535.
    static unsigned short PortFromText(const char* text);
    // The fixed client port (0: none); the arguments are not used.
    static unsigned short FindServerPort(const char* host = nullptr, const unsigned char* handshake = nullptr,
                                         unsigned long timeoutMs = 0);
    // Whether a fixed client port is set.
    static bool UseWinServerFinder();
    static unsigned short GetServerPortNumber() { return 0; }
    // "127.0.0.1", copied into the static address buffer.
    static const char* GetClientIPAddressAsString();
    // Ends at once.
    int Run() override { return 0; }

    static unsigned short g_usServerPortToUseByClient;
    static char m_szClientIPAddress[16];

private:
    [[maybe_unused]] CWinServerFinderCallbackIntf* m_callback;
};
