#pragma once
// The connection manager: owns the threads that serve one set of connections (its incoming
// message queue thread, its listening thread once a server registers, and one socket I/O thread
// per 61 sockets), connects client objects to servers, attaches accepted connections to their
// stubs and takes connections apart when they close.
//
// Lock order: this manager's lock, then a connected object's lock, then the incoming queue's
// lock or an I/O thread's send-queue lock; this lock also comes before the I/O threads'
// socket-list locks and the listening thread's records lock.

#include <memory>
#include <string>
#include <vector>

#include "CIncomingMessageQueue.h"
#include "CPeerUserLookup.h"
#include "CSCriticalSection.h"
#include "CServerListeningThread.h"
#include "CSocketIOThread.h"
#include "ConnectedObjectIntf.h"
#include "MessagingSocketIntf.h"

// How a manager's connections are checked. The defaults are the real ones; tests shorten the
// time-out and present peers of other users through socket tables of their own.
struct CConnectionSettings {
    // Time allowed for each step of a connection's handshake, on either side
    // (CConnectionManager::CONNECTION_TIMEOUT_IN_MILLIS).
    unsigned long handshakeTimeoutMs = 10000;
    // Empty: peers are looked up by asking the kernel (CPeerUserLookup()). Otherwise the folder
    // whose socket tables alone are read (CPeerUserLookup(folder)).
    std::string socketTablesFolder;
};

class CConnectionManager {
public:
    static constexpr unsigned long CONNECTION_TIMEOUT_IN_MILLIS = 10000;

    // Starts the debug tracer and the object model, and the incoming queue's thread. Throws
    // when an event or the thread cannot be made.
    explicit CConnectionManager(const CConnectionSettings& settings = CConnectionSettings());
    // Deletes the listening thread, stops the queue's thread, deletes every I/O thread, then the
    // queue. Connected objects are not detached: their owners call RemoveConnection first.
    virtual ~CConnectionManager();
    CConnectionManager(const CConnectionManager&) = delete;
    CConnectionManager& operator=(const CConnectionManager&) = delete;

    // Connects `object` to the server at `host` and `port` (the loopback address only): TCP
    // connect (Nagle off when `noDelay`), the server's 16 bytes within the handshake time-out,
    // compared with `handshake`, then AddConnection. False, with the socket closed, when any step
    // fails; the handshake failures are logged.
    bool ConnectClientObject(ConnectedObjectIntf* object, const char* host, unsigned short port,
                             const unsigned char* handshake, bool noDelay);
    // Attaches a connected socket to `object` on the first I/O thread with room (a new one when
    // all are full); the object's OnConnected runs here, under this manager's lock. False for
    // null arguments, a socket already attached, or a socket the thread refuses (the object is
    // then left not connected).
    bool AddConnection(ConnectedObjectIntf* object, MessagingSocketIntf* socket);
    // Detaches `object` from its socket and thread (nothing when it has no socket): its sends
    // are dropped from here on, its OnDisconnected runs here (outside this manager's lock), and an
    // I/O thread left without sockets is deleted.
    void RemoveConnection(ConnectedObjectIntf* object);

    // Registers `server` with the listening thread, which is made and started on first use (and
    // started again when it has ended). Exceptions as CServerListeningThread::RegisterServer.
    void RegisterServer(CServerBase* server, bool publish, unsigned short port, const char* address, bool exactPort,
                        bool noDelay);
    // Forwarded to the listening thread; nothing without one.
    void UnregisterServer(CServerBase* server);
    void SetServerPublished(CServerBase* server, bool publish);
    // The port of the server registered with these 16 bytes; 0 without one.
    unsigned short GetServerPort(const unsigned char* handshake);

    // True when both are null, false when one is, else whether the 16 bytes are equal.
    static bool DoHandshakeStringsMatch(const unsigned char* a, const unsigned char* b);

    void Native_OnStartup() {}
    void Native_OnShutdown() {}

    unsigned long GetConnectionTimeout() const { return m_settings.handshakeTimeoutMs; }
    const CPeerUserLookup& GetPeerUserLookup() const { return m_peerUsers; }
    // The number of socket I/O threads now serving connections.
    int GetNumberOfIOThreads();

private:
    // Under the lock: the first thread with room, or a new started one (null when it cannot be made).
    CSocketIOThread* ThreadWithRoom();
    // Under the lock: whether any thread holds the socket.
    bool IsAttached(MessagingSocketIntf* socket);
    CServerListeningThread* GetListeningThread();

    const CConnectionSettings m_settings;
    const CPeerUserLookup m_peerUsers;
    std::unique_ptr<CIncomingMessageQueue> m_incomingQueue;
    CSCriticalSection m_lock;  // guards the two below
    std::unique_ptr<CServerListeningThread> m_listeningThread;  // made once, kept to the end
    std::vector<std::unique_ptr<CSocketIOThread>> m_ioThreads;  // in order of creation
};

// The board SDK's manager, shared by everything of a process that speaks the SDK, and the
// count of its users; CSCM_G guards both.
extern CConnectionManager* pConnManager_G;
extern int iCMRefCount_G;
extern CSCriticalSection CSCM_G;

// Joins the shared manager (made by the first user); the manager. Throws as the constructor.
CConnectionManager* JoinSharedConnectionManager();
// Leaves it; the last user deletes it.
void LeaveSharedConnectionManager();
