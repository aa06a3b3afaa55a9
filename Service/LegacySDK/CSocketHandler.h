#pragma once
// The listener of the legacy socket SDK: a TCP server on 127.0.0.1 (port 5010 by default) whose
// clients are greeted with the service version, receive the service's legacy messages and send
// theirs. Only peers of the service's own user (or root) are served; a refused peer is closed and
// logged (the first refusal of a minute; the others are counted). Frames are length-prefixed and
// capped in size; a client whose frame is too long, that does not read what it is sent, or whose
// buffers find no room in the process's CBufferBudget, is closed and logged.
//
// At most MAX_CLIENTS connections are held (those whose user is being looked up included); at
// the limit a new connection takes the place of the oldest client that has not sent its greeting
// block, or is refused when every client has. A client that has not sent its greeting block
// within the greeting time-out is closed.
//
// Everything runs on the thread that calls CreateSocket (the service's main Qt thread): readiness
// of the sockets comes through Qt socket notifiers and enters through OnSocketNotify; sockets never
// block that thread, and the peer's user is looked up on a thread of its own (CLegacyPeerCheck).

#include <QObject>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CClientSocket.h"
#include "CLegacyPeerCheck.h"
#include "CPeerUserLookup.h"
#include "CRefusalLog.h"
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
    static constexpr size_t MAX_CLIENTS = 64;
    static constexpr unsigned long GREETING_TIMEOUT_MS = 10000;
    // Pause of the listener after an accept failed for want of descriptors.
    static constexpr int ACCEPT_PAUSE_MS = 100;

    // What PostMsg sends for a message id that is not a fixed one.
    enum MessageKind { KIND_NONE = 0, KIND_CLIENT = 1, KIND_CONTACT = 2 };
    // The fixed messages: projected-board notice and service version.
    static constexpr unsigned int MSG_PROJECTED = 1025;
    static constexpr unsigned int MSG_VERSION = 1026;
    // Messages the service sends: board notice, initial values, named-window reply.
    static constexpr unsigned int MSG_BOARD = 1052;
    static constexpr unsigned int MSG_INITIAL_VALUES = 1124;
    static constexpr unsigned int MSG_NAMED_WINDOW_REPLY = 1130;
    // Messages a client sends (besides the program starts of the legacy window).
    static constexpr unsigned int MSG_COPYDATA = 74;
    static constexpr unsigned int MSG_MOUSE_EVENTS = 256;
    static constexpr unsigned int MSG_REGISTER_APP = 1034;
    static constexpr unsigned int MSG_DEREGISTER_WINDOW = 1036;
    static constexpr unsigned int MSG_DEREGISTER_APP = 1037;
    static constexpr unsigned int MSG_DEREGISTER_APP_2 = 1039;
    static constexpr unsigned int MSG_ORIENT = 1040;
    static constexpr unsigned int MSG_TOGGLE_RIGHT_CLICK = 1041;
    static constexpr unsigned int MSG_TOOL_CONFIGURE = 1045;
    static constexpr unsigned int MSG_TOGGLE_FLOAT_CLICK = 1047;
    static constexpr unsigned int MSG_PORT_CONFIGURE = 1056;
    static constexpr unsigned int MSG_REGISTER_NAMED_WINDOW = 1125;

    // `port` 0 lets the system choose (GetPort tells which). `peers` decides who may connect.
    explicit CSocketHandler(unsigned short port = DEFAULT_PORT, CPeerUserLookup peers = CPeerUserLookup(),
                            unsigned long greetingTimeoutMs = GREETING_TIMEOUT_MS);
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
    // Sends one message to the client: the fixed ones (1025, 1026, 1052, 1124 with the initial
    // values, 1130 with `text`), else a client or contact message as `kind` says. False for a null
    // or unknown client, for kind 0 with another message, and when the client does not take its
    // output (it is closed then).
    bool PostMsg(CBoardClient* client, HWND window, unsigned int message, unsigned int wParam, long lParam,
                 int kind, const std::string& text = std::string());
    // PostMsg to the client with the connection id, in whichever handler serves it; false (logged)
    // when it is gone.
    static bool PostMsgToClient(uint64_t clientId, HWND window, unsigned int message, unsigned int wParam,
                                long lParam, int kind);
    // The client with the connection id in any handler of the process; null when there is none.
    static CBoardClient* FindClientById(uint64_t clientId);

    // Readiness of a socket: `socket` the descriptor, `event` the event (CSocket::FD_...) in the
    // low 16 bits and an error code in the high 16 bits. Unknown descriptors are ignored.
    void OnSocketNotify(unsigned int socket, long event);

    // Accepts a waiting connection and has its user looked up; then a peer of another user is
    // closed (and logged), a client is greeted with the service version.
    void AcceptClient(CListenSocket* listener);
    // Reads what the client sent: its greeting block first, then whole messages. A message longer
    // than the cap, or the client's end, closes it.
    void ReceiveMsg(CBoardClient* client);
    // Shuts the client down and destroys it.
    void CloseClient(CBoardClient* client, bool notified);

    // Clients served (not those whose user is being looked up).
    size_t GetClientCount() const { return m_clients.size(); }
    // The clients served, in connection order.
    std::vector<CBoardClient*> GetClients() const;

    // A named window to register (message 1125): the label is kept and looked up; whether a window
    // was found (never in this system).
    bool Register(const std::string& label);
    HWND GetWindowToRegister() const { return m_windowToRegister; }
    void SetWindowToRegister(HWND window) { m_windowToRegister = window; }
    // The top-level window with the label; none is found in this system.
    HWND FindByLabel() const { return nullptr; }

private:
    static constexpr wchar_t kLogFile[] = L"Service/CSocketHandler";
    struct Checking {
        uint64_t id;
        std::unique_ptr<CBoardClient> client;
    };

    // Makes room for one more connection; false when every client has greeted.
    bool MakeRoom();
    void OnPeerChecked(const CLegacyPeerCheck::Result& result);
    void Serve(std::unique_ptr<CBoardClient> client);
    void ExpireGreeting(uint64_t id);
    // An accept failed with `error`: logged; without descriptors the listener pauses.
    void OnAcceptFailed(int error);
    void LogOverBudget(CBoardClient* client);
    // Whether to write a refusal's line: the first of a minute (after the count of the others,
    // when there were any); later ones are only counted.
    bool ShouldLogRefusal();
    CBoardClient* FindClient(int descriptor) const;
    bool IsClient(const CBoardClient* client) const;
    // The next message of the client into `message` (id 0 for its greeting block).
    CClientSocket::ReadResult ReadMsg(CBoardClient* client, ZENTABoardPrivate::CMsg& message);
    // Makes the socket report to OnSocketNotify.
    void Watch(CSocket& socket);
    // Acts on one message of the client (CSocketHandlerMessages.cpp).
    void Dispatch(CBoardClient* client, ZENTABoardPrivate::CMsg& message);
    void OnRegisterNamedWindow(CBoardClient* client, ZENTABoardPrivate::CMsg& message);
    void OnCopyData(CBoardClient* client, const ZENTABoardPrivate::CMsg& message);
    // Fills the record for a message of PostMsg; false when nothing is to be sent.
    static bool FillRecord(ZENTABoardPrivate::CMsg& record, unsigned int message, unsigned int wParam, long lParam,
                           int kind, const std::string& text);
    static void FillClientMessage(ZENTABoardPrivate::CMsg& record, unsigned int wParam, long lParam);
    static void FillInitialValues(ZENTABoardPrivate::CMsg& record);
    // Drops the client's applications from the registry and destroys it.
    void Forget(std::unique_ptr<CBoardClient> client);

    unsigned short m_port;
    CPeerUserLookup m_peers;
    const unsigned long m_greetingTimeoutMs;
    std::unique_ptr<QObject> m_context;  // the greeting and accept timers run while it lives
    std::unique_ptr<CListenSocket> m_listenSocket;        // null when not listening
    std::unique_ptr<CLegacyPeerCheck> m_peerCheck;        // while listening
    std::list<Checking> m_checking;                       // accepted, user being looked up
    std::list<std::unique_ptr<CBoardClient>> m_clients;   // in connection order
    CRefusalLog m_refusals;
    std::string m_label;                    // of the last named window to register
    HWND m_windowToRegister = nullptr;
};
