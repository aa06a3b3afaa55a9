#pragma once
// Finding a server's port by its 16-byte handshake over the discovery group. A finder thread
// listens for the first answer or announcement that carries its handshake, reports its port and
// ends; FindServerPort is the blocking search that also sends the queries.

#include <atomic>
#include <memory>
#include <string>

#include "CMulticastSocket.h"
#include "CServerBase.h"
#include "CThreadBase.h"
#include "CWaitEvent.h"

// Receiver of a search result; port 0: the search ended without one.
class CServerFinderCallbackIntf {
public:
    virtual void OnServerPortFound(unsigned short port) = 0;
    virtual ~CServerFinderCallbackIntf() = default;
};

class CServerFinder : public CThreadBase {
public:
    static constexpr int SERVER_QUERY_MESSAGE_ID = 100;
    static constexpr int SERVER_QUERY_RESPONSE_MESSAGE_ID = 101;
    // 20: an int and the handshake; 22: an int, the handshake and an unsigned short.
    static const unsigned long SERVER_QUERY_MESSAGE_SIZE;
    static const unsigned long SERVER_QUERY_RESPONSE_MESSAGE_SIZE;
    static constexpr int DEFAULT_UDP_RETRY_COUNT = 3;
    static constexpr unsigned long DEFAULT_SERVER_QUERY_TIMEOUT_IN_MILLIS = 4500;

    // Joins the discovery group on the loopback address, waited on for close and read only.
    // `handshake`: the 16 bytes sought. `host` is kept; packets always go to the group.
    // `callback` may be null. Throws CSocketException when the socket cannot be made.
    CServerFinder(const char* host, const unsigned char* handshake, CServerFinderCallbackIntf* callback);
    ~CServerFinder() override;

    // Sends the query to the group, at most 3 tries until one takes all 20 bytes; the result of
    // the last send.
    int SendQueryPacket();
    // Waits for the first answer for the handshake: reports its port and ends. Reports 0 and
    // ends on the stop event or an error of the socket. Sends nothing.
    int Run() override;

    // The blocking search: up to 3 rounds of a query and a wait of a third of `timeoutMs`.
    // The port found, or 0 (also when the socket or thread cannot be made). When `stop` is
    // given, its being set (by any thread) ends the search at once with 0; the caller's thread
    // is the only one that waits on it meanwhile.
    static unsigned short FindServerPort(const char* host, const unsigned char* handshake, unsigned long timeoutMs,
                                         CWaitEvent* stop = nullptr);

private:
    // The port of an answer for this finder's handshake in `datagram`, or 0.
    unsigned short PortOfAnswer(const char* datagram, int size) const;
    void Report(unsigned short port);

    std::unique_ptr<CMulticastSocket> m_socket;
    std::string m_host;
    unsigned char m_handshake[CServerBase::HANDSHAKE_SIZE] = {};
    std::unique_ptr<char[]> m_query;  // built on the first send
    CServerFinderCallbackIntf* m_callback;
};

// The callback of FindServerPort: keeps the port, then sets the event.
class CFindServerPortCallbackHandler : public CServerFinderCallbackIntf {
public:
    explicit CFindServerPortCallbackHandler(CWaitEvent* event) : m_event(event) {}
    void OnServerPortFound(unsigned short port) override;
    unsigned short GetPort() const { return m_port; }

private:
    CWaitEvent* m_event;
    std::atomic<unsigned short> m_port{0};
};
