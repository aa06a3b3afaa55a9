#include "CServerListeningThread.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "CConnectionManager.h"
#include "CErrorLoggerIntf.h"
#include "CSocketException.h"
#include "CSocketLibException.h"
#include "MonotonicClock.h"

namespace {

// The listening thread the calling thread is, if any.
thread_local CServerListeningThread* tl_listeningThread = nullptr;

}  // namespace

CServerListeningThread::CServerListeningThread(CConnectionManager* manager) : m_manager(manager)
{
    SetThreadName("msg-listen");
}

CServerListeningThread::~CServerListeningThread()
{
    StopListening();
    CCriticalSectionProtectScope guard(&m_recordsLock);
    ClearRecordList(m_records);
    ClearRecordList(m_removedRecords);
}

void CServerListeningThread::Start()
{
    if (m_ended.exchange(false))
        Rearm();
    CThreadBase::Start();
}

void CServerListeningThread::RegisterServer(CServerBase* server, bool publish, unsigned short port,
                                            const char* address, bool exactPort, bool noDelay)
{
    CCriticalSectionProtectScope guard(&m_recordsLock);
    if (!server || FindRecord(server) != m_records.end() || m_records.size() >= static_cast<size_t>(MAX_SERVERS))
        throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE);
    std::unique_ptr<CServerSocket> socket;
    try {
        socket.reset(new CServerSocket(AF_INET, SOCK_STREAM, IPPROTO_TCP, noDelay));
        socket->ListenForIncomingConnectionsOnPort(port, address, exactPort);
    } catch (CSocketException& failure) {
        failure.PrintDebugTrace();
        throw;
    }
    if (!socket->SetNonBlockingMode())
        return;
    m_records.emplace_back(server, socket.release(), publish);
    ++m_changes;
    m_wakeEvent.Set();
}

void CServerListeningThread::UnregisterServer(CServerBase* server)
{
    uint64_t change;
    {
        CCriticalSectionProtectScope guard(&m_recordsLock);
        auto found = FindRecord(server);
        if (found == m_records.end())
            return;
        m_removedRecords.push_back(*found);
        m_records.erase(found);
        change = ++m_changes;
        m_wakeEvent.Set();
    }
    if (tl_listeningThread == this)
        return;
    std::unique_lock<std::mutex> guard(m_appliedLock);
    m_appliedChanged.wait(guard, [&] { return !m_running || m_appliedChanges >= change; });
}

void CServerListeningThread::SetServerPublished(CServerBase* server, bool publish)
{
    {
        CCriticalSectionProtectScope guard(&m_recordsLock);
        auto found = FindRecord(server);
        if (found == m_records.end())
            return;
        found->setPublished(publish);
        ++m_changes;
        m_wakeEvent.Set();
    }
    if (publish)
        Start();
}

void CServerListeningThread::StopListening()
{
    Stop();
    Join();
    StopServerPublisher();
}

void CServerListeningThread::StartServerPublisher()
{
    CCriticalSectionProtectScope guard(&m_recordsLock);
    try {
        if (!m_publisher)
            m_publisher.reset(new CServerPublisherSocket(this, CSocketBase::LOCALHOST_ADDRESS));
        for (CServerRecord& record : m_records)
            if (record.IsPublished() && !record.IsAnnounced()) {
                m_publisher->BroadcastServerPort(record.GetHandshake(),
                                                 record.GetServerSocket()->GetBoundPort());
                record.SetAnnounced(true);
            }
    } catch (CExceptionBase& failure) {
        failure.PrintDebugTrace();
        StopServerPublisher();
    }
}

void CServerListeningThread::StopServerPublisher()
{
    CCriticalSectionProtectScope guard(&m_recordsLock);
    m_publisher.reset();
    for (CServerRecord& record : m_records)
        record.SetAnnounced(false);
}

void CServerListeningThread::RestartServerPublisher()
{
    CCriticalSectionProtectScope guard(&m_recordsLock);
    m_restartPublisher = true;
    m_wakeEvent.Set();
}

unsigned short CServerListeningThread::GetServicePort(const unsigned char* handshake)
{
    CCriticalSectionProtectScope guard(&m_recordsLock);
    for (CServerRecord& record : m_records) {
        const unsigned char* own = record.GetHandshake();
        if (own && CConnectionManager::DoHandshakeStringsMatch(own, handshake))
            return record.GetServerSocket()->GetBoundPort();
    }
    return 0;
}

void CServerListeningThread::ClearRecordList(std::vector<CServerRecord>& records)
{
    for (CServerRecord& record : records)
        delete record.GetServerSocket();
    records.clear();
}

void CServerListeningThread::OnNewConnection(CServerBase* server, int descriptor)
{
    long user = -1;
    errno = 0;
    if (!m_manager->GetPeerUserLookup().IsPeerAllowed(descriptor, &user)) {
        LogRefusal(user, errno);
        close(descriptor);
        return;
    }
    std::unique_ptr<CIncomingHandshake> handshake(
        new CIncomingHandshake(server, descriptor, m_manager->GetConnectionTimeout()));
    switch (handshake->Begin()) {
    case CIncomingHandshake::IN_PROGRESS:
        m_handshakes.push_back(std::move(handshake));
        break;
    case CIncomingHandshake::COMPLETE:
        CompleteHandshake(*handshake);
        break;
    case CIncomingHandshake::FAILED:
        LogHandshakeFailure(*handshake);
        break;
    }
}

void CServerListeningThread::LogRefusal(long user, int lookupError)
{
    unsigned long suppressed = 0;
    if (!m_refusals.Note(MonotonicClock::Milliseconds(), &suppressed))
        return;
    if (suppressed)
        LogError("CServerListeningThread::OnNewConnection: %lu more connections refused in the last minute.",
                 suppressed);
    if (user != -1)
        LogError("CServerListeningThread::OnNewConnection: Refused a connection from user %ld, not the user of this "
                 "process.",
                 user);
    else if (lookupError == EMFILE || lookupError == ENFILE)
        LogError("CServerListeningThread::OnNewConnection: Refused a connection: no file descriptors left to look "
                 "up its user.");
    else
        LogError("CServerListeningThread::OnNewConnection: Refused a connection: its user could not be found.");
}

int CServerListeningThread::Run()
{
    tl_listeningThread = this;
    SetRunning(true);
    WaitTable table;
    Rebuild(table);
    std::vector<tagLINUX_EVENT_HANDLE*> handles;
    int failures = 0;
    for (;;) {
        handles.assign(table.handles, table.handles + table.inUse);
        LeaveOutListenersWhilePaused(table, handles);
        for (std::unique_ptr<CIncomingHandshake>& handshake : m_handshakes)
            handles.push_back(handshake->GetNativeEvent());
        const int position = WaitForEvents(handles.data(), handles.size(), TimeToNextDeadline());
        if (position == WAIT_FAILED_RESULT) {
            if (++failures < MAX_WAIT_FAILURES)
                continue;
            LogError("CServerListeningThread::Run(): Timed out or an error occured in CThreadBase::WaitForEvents "
                     "(error %d).  Stopping thread.",
                     position);
            break;
        }
        failures = 0;
        if (position == 0)
            break;
        const unsigned long index = static_cast<unsigned long>(position);
        bool rebuild = false;
        if (position == 1)
            rebuild = true;
        else if (position > 1 && index < 2 + table.records)
            rebuild = ServeRecord(table, index - 2);
        else if (position > 1 && index == table.publisherPosition)
            rebuild = ServePublisher();
        else if (position > 1 && index < handles.size())
            ServeHandshake(index - table.inUse);
        if (rebuild)
            Rebuild(table);
        ExpireHandshakes();
    }
    m_handshakes.clear();
    SetRunning(false);
    m_ended = true;
    tl_listeningThread = nullptr;
    return 0;
}

void CServerListeningThread::Rebuild(WaitTable& table)
{
    uint64_t applied;
    {
        CCriticalSectionProtectScope guard(&m_recordsLock);
        ClearRecordList(m_removedRecords);
        DropHandshakesOfRemovedServers();
        table.handles[0] = GetStopEvent().GetNativeEvent();
        table.handles[1] = m_wakeEvent.GetNativeEvent();
        table.records = m_records.size();
        for (unsigned long i = 0; i < table.records; ++i) {
            table.servers[i] = m_records[i].GetServer();
            table.sockets[i] = m_records[i].GetServerSocket();
            table.handles[2 + i] = table.sockets[i]->GetSocketEvent()->GetNativeEvent();
        }
        if (m_restartPublisher)
            StopServerPublisher();
        m_restartPublisher = false;
        const bool anyPublished = std::any_of(m_records.begin(), m_records.end(),
                                              [](const CServerRecord& record) { return record.IsPublished(); });
        if (anyPublished)
            StartServerPublisher();
        else
            StopServerPublisher();
        table.inUse = 2 + table.records;
        table.publisherPosition = 0;
        if (m_publisher) {
            table.publisherPosition = table.inUse;
            table.handles[table.inUse++] = m_publisher->GetSocketEvent()->GetNativeEvent();
        }
        m_wakeEvent.Reset();
        applied = m_changes;
    }
    MarkApplied(applied);
}

bool CServerListeningThread::ServeRecord(const WaitTable& table, unsigned long index)
{
    CServerSocket* socket = table.sockets[index];
    const unsigned char flags = socket->GetSocketEvent()->GetEventMask();
    if (flags & (CSocketEvent::ERROR_EVENT | CSocketEvent::CLOSE_EVENT)) {
        LogError("CServerListeningThread::Run(): The listening socket on port %u failed; its server is unregistered.",
                 static_cast<unsigned>(socket->GetBoundPort()));
        UnregisterServer(table.servers[index]);
        return true;
    }
    if (flags & CSocketEvent::ACCEPT_EVENT) {
        // Every connection pending now (at most a full backlog, so that a flood of new ones
        // cannot hold the thread), so that a burst is served in one wake-up.
        int descriptor = -1;
        for (int taken = 0; taken < SOMAXCONN && (descriptor = socket->Accept()) != -1; ++taken)
            OnNewConnection(table.servers[index], descriptor);
        if (descriptor == -1)
            OnAcceptFailed(errno);
    }
    return false;
}

void CServerListeningThread::OnAcceptFailed(int error)
{
    const bool noDescriptors = error == EMFILE || error == ENFILE;
    if (!noDescriptors && error != ENOBUFS && error != ENOMEM)
        return;  // nothing waiting, or a connection that went away meanwhile
    const uint64_t now = MonotonicClock::Milliseconds();
    m_acceptPausedUntil = now + ACCEPT_PAUSE_MS;
    unsigned long suppressed = 0;
    if (!m_acceptFailures.Note(now, &suppressed))
        return;
    if (suppressed)
        LogError("CServerListeningThread::Run(): %lu more connections could not be accepted in the last minute.",
                 suppressed);
    LogError("CServerListeningThread::Run(): No %s left to accept a connection (error %d); accepting again in %lu "
             "ms.",
             noDescriptors ? "file descriptors" : "memory", error, static_cast<unsigned long>(ACCEPT_PAUSE_MS));
}

void CServerListeningThread::LeaveOutListenersWhilePaused(const WaitTable& table,
                                                          std::vector<tagLINUX_EVENT_HANDLE*>& handles) const
{
    if (m_acceptPausedUntil == 0 || MonotonicClock::Milliseconds() >= m_acceptPausedUntil)
        return;
    std::fill(handles.begin() + 2, handles.begin() + 2 + static_cast<std::ptrdiff_t>(table.records), nullptr);
}

bool CServerListeningThread::ServePublisher()
{
    const unsigned char flags = m_publisher->GetSocketEvent()->GetEventMask();
    if (flags & (CSocketEvent::ERROR_EVENT | CSocketEvent::CLOSE_EVENT)) {
        RestartServerPublisher();
        return true;
    }
    if (!(flags & CSocketEvent::READ_EVENT))
        return false;
    try {
        m_publisher->ProcessQuery();
        return false;
    } catch (CExceptionBase& failure) {
        failure.PrintDebugTrace();
        RestartServerPublisher();
        return true;
    }
}

void CServerListeningThread::ServeHandshake(size_t index)
{
    const CIncomingHandshake::Progress progress = m_handshakes[index]->OnSocketEvent();
    if (progress == CIncomingHandshake::IN_PROGRESS)
        return;
    std::unique_ptr<CIncomingHandshake> handshake = std::move(m_handshakes[index]);
    m_handshakes.erase(m_handshakes.begin() + static_cast<std::ptrdiff_t>(index));
    if (progress == CIncomingHandshake::COMPLETE)
        CompleteHandshake(*handshake);
    else
        LogHandshakeFailure(*handshake);
}

void CServerListeningThread::LogHandshakeFailure(const CIncomingHandshake& handshake)
{
    const char* line = handshake.GetFailureLine();
    unsigned long suppressed = 0;
    if (!line || !m_handshakeFailures.Note(MonotonicClock::Milliseconds(), &suppressed))
        return;
    if (suppressed)
        LogError("CServerListeningThread::OnNewConnection: %lu more handshakes failed in the last minute.", suppressed);
    LogError("%s", line);
}

void CServerListeningThread::CompleteHandshake(CIncomingHandshake& handshake)
{
    CSmartPointer<ConnectedObjectIntf> stub;
    handshake.GetServer()->OnCreateClientStub(handshake.GetRegistrationID(), &stub);
    if (!stub)
        return;  // refused: the connection closes with the handshake
    CSmartPointer<MessagingSocketIntf> socket;
    handshake.TakeMessagingSocket(&socket);
    m_manager->AddConnection(stub, socket);
}

void CServerListeningThread::ExpireHandshakes()
{
    const uint64_t now = MonotonicClock::Milliseconds();
    auto expired = std::stable_partition(m_handshakes.begin(), m_handshakes.end(),
                                         [now](const std::unique_ptr<CIncomingHandshake>& handshake) {
                                             return handshake->GetDeadline() > now;
                                         });
    for (auto it = expired; it != m_handshakes.end(); ++it) {
        (*it)->Expire();
        LogHandshakeFailure(**it);
    }
    m_handshakes.erase(expired, m_handshakes.end());
}

unsigned long CServerListeningThread::TimeToNextDeadline() const
{
    const uint64_t now = MonotonicClock::Milliseconds();
    uint64_t next = m_acceptPausedUntil > now ? m_acceptPausedUntil : UINT64_MAX;
    for (const std::unique_ptr<CIncomingHandshake>& handshake : m_handshakes)
        next = std::min(next, handshake->GetDeadline());
    if (next == UINT64_MAX)
        return WAIT_INFINITE;
    return next > now ? static_cast<unsigned long>(next - now) : 0;
}

std::vector<CServerRecord>::iterator CServerListeningThread::FindRecord(CServerBase* server)
{
    return std::find_if(m_records.begin(), m_records.end(),
                        [server](const CServerRecord& record) { return record.GetServer() == server; });
}

void CServerListeningThread::DropHandshakesOfRemovedServers()
{
    m_handshakes.erase(std::remove_if(m_handshakes.begin(), m_handshakes.end(),
                                      [this](const std::unique_ptr<CIncomingHandshake>& handshake) {
                                          return FindRecord(handshake->GetServer()) == m_records.end();
                                      }),
                       m_handshakes.end());
}

void CServerListeningThread::SetRunning(bool running)
{
    std::lock_guard<std::mutex> guard(m_appliedLock);
    m_running = running;
    m_appliedChanged.notify_all();
}

void CServerListeningThread::MarkApplied(uint64_t changes)
{
    std::lock_guard<std::mutex> guard(m_appliedLock);
    m_appliedChanges = changes;
    m_appliedChanged.notify_all();
}
