#pragma once
// The listener of the legacy socket SDK: a TCP server on 127.0.0.1 (port 5010 by default) whose
// clients are greeted with the service version, receive the service's legacy messages and send
// theirs. Only peers of the service's own user (or root) are served; a refused peer is logged and
// closed. Frames are length-prefixed and capped in size; a client whose frame is too long, or
// that does not read what it is sent, is closed and logged.
//
// Everything runs on the thread that calls CreateSocket (the service's main Qt thread): readiness
// of the sockets comes through Qt socket notifiers and enters through OnSocketNotify; sockets never
// block that thread.

#include <list>
#include <memory>

#include "CClientSocket.h"
#include "CPeerUserLookup.h"
#include "WinDefs.h"

class CBoardClient;
class CListenSocket;

namespace ZENTABoardPrivate {
class CMsg;
}

class CSocketHandler {
public:
    static constexpr unsigned short DEFAULT_PORT = 5010;
    static constexpr int LISTEN_BACKLOG = 5;

    // What PostMsg sends for a message id that is not a fixed one.
    enum MessageKind { KIND_NONE = 0, KIND_CLIENT = 1, KIND_CONTACT = 2 };
    // The fixed messages: projected-board notice and service version.
    static constexpr unsigned int MSG_PROJECTED = 1025;
    static constexpr unsigned int MSG_VERSION = 1026;

    // `port` 0 lets the system choose (GetPort tells which). `peers` decides who may connect.
    explicit CSocketHandler(unsigned short port = DEFAULT_PORT, CPeerUserLookup peers = CPeerUserLookup());
    // CloseSocket.
    ~CSocketHandler();
    CSocketHandler(const CSocketHandler&) = delete;
    CSocketHandler& operator=(const CSocketHandler&) = delete;

    // Opens the listener; true when it listens. Failures are logged; then nothing listens.
    bool CreateSocket();
    // Closes the listener and every client.
    void CloseSocket();
    // The port listened on; 0 when not listening.
    unsigned short GetPort() const;
    bool IsListening() const;

    // Sends the fixed message (1025, 1026 ...) to every client in connection order; false at the
    // first client it cannot be sent to (the rest get nothing). True with no clients.
    bool BroadcastMsg(unsigned int message, unsigned int wParam, long lParam);
    // Sends one message to the client; false for a null or unknown client, for a message that is
    // not a fixed one (no other is sent yet), and when the client does not take its output (it is
    // closed then).
    bool PostMsg(CBoardClient* client, HWND window, unsigned int message, unsigned int wParam, long lParam,
                 int kind);

    // Readiness of a socket: `socket` the descriptor, `event` the event (CSocket::FD_...) in the
    // low 16 bits and an error code in the high 16 bits. Unknown descriptors are ignored.
    void OnSocketNotify(unsigned int socket, long event);

    // Accepts a waiting connection: a peer of another user is logged and closed; a client is
    // greeted with the service version.
    void AcceptClient(CListenSocket* listener);
    // Reads what the client sent: its greeting block first, then whole messages. A message longer
    // than the cap, or the client's end, closes it.
    void ReceiveMsg(CBoardClient* client);
    // Shuts the client down and destroys it.
    void CloseClient(CBoardClient* client, bool notified);

    size_t GetClientCount() const { return m_clients.size(); }

private:
    CBoardClient* FindClient(int descriptor) const;
    bool IsClient(const CBoardClient* client) const;
    // The next message of the client into `message` (id 0 for its greeting block).
    CClientSocket::ReadResult ReadMsg(CBoardClient* client, ZENTABoardPrivate::CMsg& message);
    // Makes the socket report to OnSocketNotify.
    void Watch(CSocket& socket);

    unsigned short m_port;
    CPeerUserLookup m_peers;
    std::unique_ptr<CListenSocket> m_listenSocket;        // null when not listening
    std::list<std::unique_ptr<CBoardClient>> m_clients;   // in connection order
};
