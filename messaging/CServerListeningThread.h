#pragma once
// The listening thread of a connection manager: holds the listening sockets of up to 50
// registered servers, accepts their clients, runs the server side of each connection's
// handshake and hands finished connections to the manager; runs the discovery publisher while
// a registered server is published.
//
// One poll covers the stop and wake events, the listening sockets, the publisher and every
// connection whose handshake is in progress. A handshake is a state with its own deadline, so
// one slow or silent client never delays another. Peers of another user are refused at once.
// Refusals and failed handshakes are logged once a minute each (the others are counted).
// When accepting fails for want of descriptors or memory, the listening sockets are left out of
// the waits for ACCEPT_PAUSE_MS (the waiting connection would wake the thread again at once),
// and the failure is logged once a minute.
//
// Locks: the records lock (recursive) guards the records, the removed records and the change
// count; the thread takes it only to rebuild its wait table. It comes after the manager's lock.

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "CIncomingHandshake.h"
#include "CRefusalLog.h"
#include "CSCriticalSection.h"
#include "CServerBase.h"
#include "CServerPublisherCallbackIntf.h"
#include "CServerPublisherSocket.h"
#include "CServerSocket.h"
#include "CThreadBase.h"
#include "CWaitEvent.h"

class CConnectionManager;

// One registered server. Copies share the listening socket, which the listening thread owns.
// The record keeps a copy of the server's handshake, taken on the registering thread: announcing
// and finding the server never call it, so a server may register itself from its constructor
// (while a derived part is still being built) and is called only to serve its clients.
class CServerRecord {
public:
    CServerRecord() = default;
    CServerRecord(CServerBase* server, CServerSocket* socket, bool published) { Initialize(server, socket, published); }
    virtual ~CServerRecord() = default;
    CServerRecord(const CServerRecord&) = default;
    CServerRecord& operator=(const CServerRecord&) = default;

    void Initialize(CServerBase* server, CServerSocket* socket, bool published)
    {
        m_server = server;
        m_socket = socket;
        m_published = published;
        const unsigned char* handshake = server ? server->GetHandshakeString() : nullptr;
        m_hasHandshake = handshake != nullptr;
        if (handshake)
            std::copy(handshake, handshake + CServerBase::HANDSHAKE_SIZE, m_handshake.begin());
    }
    CServerBase* GetServer() const { return m_server; }
    // The server's handshake when it was registered; null for none.
    const unsigned char* GetHandshake() const { return m_hasHandshake ? m_handshake.data() : nullptr; }
    CServerSocket* GetServerSocket() const { return m_socket; }
    bool IsPublished() const { return m_published; }
    void setPublished(bool published)
    {
        m_published = published;
        m_announced = m_announced && published;
    }
    // Whether the running publisher has announced the server.
    bool IsAnnounced() const { return m_announced; }
    void SetAnnounced(bool announced) { m_announced = announced; }

private:
    CServerBase* m_server = nullptr;
    CServerSocket* m_socket = nullptr;
    bool m_published = false;  // whether discovery announces the server
    bool m_announced = false;  // announced by the current publisher
    std::array<unsigned char, CServerBase::HANDSHAKE_SIZE> m_handshake{};
    bool m_hasHandshake = false;
};

class CServerListeningThread : public CThreadBase, public CServerPublisherCallbackIntf {
public:
    static constexpr int MAX_SERVERS = 50;
    // Failed waits in a row after which the thread ends (logged).
    static constexpr int MAX_WAIT_FAILURES = 5;
    // Pause of accepting after an accept failed for want of descriptors or memory.
    static constexpr uint64_t ACCEPT_PAUSE_MS = 100;

    // The manager supplies the handshake time-out and the peer check, and takes the finished
    // connections. The manager starts the thread.
    explicit CServerListeningThread(CConnectionManager* manager);
    // Stops the thread and the publisher, closes every listening socket. Servers are not destroyed.
    ~CServerListeningThread() override;

    // Starts the thread; after it has ended (stopped, or after failed waits) it runs it again.
    void Start() override;

    // Listens for `server` on `address` (null: the loopback address; no other is allowed) and
    // `port` (0: chosen by the system; taken and not `exactPort`: the next free one), Nagle's
    // algorithm off on its connections when `noDelay`. Throws CSocketLibException (code 0) for
    // a null or already registered server or when 50 are registered, and the CSocketException of
    // a failed bind or listen (after printing its trace); the records are unchanged then. A
    // socket that cannot be made non-blocking registers nothing, without an exception.
    void RegisterServer(CServerBase* server, bool publish, unsigned short port, const char* address, bool exactPort,
                        bool noDelay);
    // Removes the server's record (nothing when it is not registered); the thread closes its
    // listening socket and drops its handshakes in progress. Called on another thread than the
    // listening thread, it returns only once the thread no longer uses the server, which may
    // then be destroyed; so it must not be called holding a lock that the server's
    // OnCreateClientStub or a stub's OnConnected takes.
    void UnregisterServer(CServerBase* server);
    // Sets whether discovery announces the server; the thread starts or stops the publisher
    // accordingly. Publishing also starts the thread when it does not run.
    void SetServerPublished(CServerBase* server, bool publish);
    // Stops and joins the thread, then deletes the publisher.
    void StopListening();
    // On the listening thread (or while it does not run): creates the publisher when there is
    // none and announces every published server it has not announced yet (all of them with a
    // new publisher); a failure is traced and leaves no publisher.
    void StartServerPublisher();
    void StopServerPublisher();
    // Has the thread recreate the publisher (which announces again) at its next rebuild.
    void RestartServerPublisher();
    // The bound port of the first registered server with these 16 bytes; 0 when none.
    unsigned short GetServicePort(const unsigned char* handshake) override;
    // Closes the listening socket of every record and empties the list.
    void ClearRecordList(std::vector<CServerRecord>& records);
    // On the listening thread: an accepted connection for `server`. A peer of another user is
    // closed and logged (the first of a minute; the others are counted); otherwise its handshake
    // starts.
    void OnNewConnection(CServerBase* server, int descriptor);

    int Run() override;

private:
    // The running thread's wait positions: stop, wake, the records' listening sockets, then the
    // publisher when there is one; the handshakes in progress follow them.
    struct WaitTable {
        tagLINUX_EVENT_HANDLE* handles[2 + MAX_SERVERS + 1];
        CServerBase* servers[MAX_SERVERS];
        CServerSocket* sockets[MAX_SERVERS];
        unsigned long records;
        unsigned long publisherPosition;  // 0: no publisher
        unsigned long inUse;
    };

    void Rebuild(WaitTable& table);
    // Each returns whether the table must be rebuilt before the next wait.
    bool ServeRecord(const WaitTable& table, unsigned long index);
    // After accept failed with `error`: pauses accepting when the failure is a want of
    // resources, and logs it (the first of a minute; the others are counted).
    void OnAcceptFailed(int error);
    // The wait positions of the listening sockets are emptied while accepting is paused.
    void LeaveOutListenersWhilePaused(const WaitTable& table, std::vector<tagLINUX_EVENT_HANDLE*>& handles) const;
    bool ServePublisher();
    void ServeHandshake(size_t index);
    void CompleteHandshake(CIncomingHandshake& handshake);
    // After a handshake FAILED: its line, the first of a minute; the others are counted.
    void LogHandshakeFailure(const CIncomingHandshake& handshake);
    void ExpireHandshakes();
    unsigned long TimeToNextDeadline() const;
    // Under the records lock.
    std::vector<CServerRecord>::iterator FindRecord(CServerBase* server);
    // Drops the handshakes of servers no longer registered; under the records lock.
    void DropHandshakesOfRemovedServers();
    // `lookupError`: errno after the look-up of an unknown user.
    void LogRefusal(long user, int lookupError);
    void SetRunning(bool running);
    void MarkApplied(uint64_t changes);

    std::unique_ptr<CServerPublisherSocket> m_publisher;  // changed by the thread, under the records lock
    CConnectionManager* m_manager;
    CWaitEvent m_wakeEvent{false};  // set whenever the records change

    CSCriticalSection m_recordsLock;
    std::vector<CServerRecord> m_records;         // guarded by m_recordsLock
    std::vector<CServerRecord> m_removedRecords;  // guarded: their sockets await the thread
    uint64_t m_changes = 0;                       // guarded: record changes made so far
    bool m_restartPublisher = false;              // guarded

    // What the running thread has applied, for UnregisterServer to wait on.
    std::mutex m_appliedLock;
    std::condition_variable m_appliedChanged;
    uint64_t m_appliedChanges = 0;  // guarded by m_appliedLock
    bool m_running = false;         // guarded by m_appliedLock

    std::atomic<bool> m_ended{false};  // Run has returned since the last Start
    std::vector<std::unique_ptr<CIncomingHandshake>> m_handshakes;  // the thread's own
    CRefusalLog m_refusals;                                         // the thread's own
    CRefusalLog m_acceptFailures;                                   // the thread's own
    CRefusalLog m_handshakeFailures;                                // the thread's own
    uint64_t m_acceptPausedUntil = 0;  // the thread's own: monotonic ms, 0 when never paused
};
