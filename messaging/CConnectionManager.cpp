#include "CConnectionManager.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "CErrorLoggerIntf.h"
#include "CExceptionBase.h"
#include "CMessagingSocket.h"
#include "DebugTracer.h"
#include "ObjectIntf.h"
#include "UseCount.h"

CConnectionManager* pConnManager_G = nullptr;
int iCMRefCount_G = 0;
CSCriticalSection CSCM_G;

CConnectionManager::CConnectionManager(const CConnectionSettings& settings)
    : m_settings(settings),
      m_peerUsers(settings.socketTablesFolder.empty() ? CPeerUserLookup() : CPeerUserLookup(settings.socketTablesFolder))
{
    StartDebugTracer();
    ObjectModelStartup();
    try {
        m_incomingQueue.reset(new CIncomingMessageQueue(this));
        m_incomingQueue->Start();
    } catch (...) {
        m_incomingQueue.reset();
        ObjectModelShutdown();
        EndDebugTracer();
        throw;
    }
}

CConnectionManager::~CConnectionManager()
{
    m_listeningThread.reset();
    m_incomingQueue->Stop();
    m_incomingQueue->Join();
    {
        CCriticalSectionProtectScope guard(&m_lock);
        m_ioThreads.clear();
    }
    m_incomingQueue.reset();
    ObjectModelShutdown();
    EndDebugTracer();
}

bool CConnectionManager::ConnectClientObject(ConnectedObjectIntf* object, const char* host, unsigned short port,
                                             const unsigned char* handshake, bool noDelay)
{
    CSmartPointer<ConnectedObjectIntf> held(object);
    CSmartPointer<MessagingSocketIntf> socket;
    CMessagingSocket::CreateClient(&socket, host, port, AF_INET, SOCK_STREAM, IPPROTO_TCP, noDelay);
    if (!socket)
        return false;
    unsigned char received[CServerBase::HANDSHAKE_SIZE];
    if (!socket->ReadFully(reinterpret_cast<char*>(received), sizeof received, m_settings.handshakeTimeoutMs)) {
        LogError("CConnectionManager::ConnectClientObject: Client timed out waiting for server handshake string.");
        return false;
    }
    if (!DoHandshakeStringsMatch(received, handshake)) {
        LogError("CConnectionManager::ConnectClientObject: Handshake strings do not match.");
        return false;
    }
    return AddConnection(object, socket);
}

bool CConnectionManager::AddConnection(ConnectedObjectIntf* object, MessagingSocketIntf* socket)
{
    if (!object || !socket)
        return false;
    CCriticalSectionProtectScope guard(&m_lock);
    if (IsAttached(socket))
        return false;
    socket->SetEventQueue(m_incomingQueue.get());
    socket->SetConnectedObject(object);
    CSocketIOThread* thread = ThreadWithRoom();
    if (thread) {
        object->SetConnectionState(thread, m_incomingQueue.get(), socket);
        if (thread->AddSocket(socket))
            return true;
        object->SetConnectionState(nullptr, nullptr, nullptr);
    }
    socket->SetEventQueue(nullptr);
    socket->SetConnectedObject(nullptr);
    return false;
}

void CConnectionManager::RemoveConnection(ConnectedObjectIntf* object)
{
    if (!object)
        return;
    CSmartPointer<MessagingSocketIntf> socket;
    object->GetSocket(&socket);
    if (!socket)
        return;
    object->SetConnectionState(nullptr, nullptr, nullptr);
    CCriticalSectionProtectScope guard(&m_lock);
    for (std::unique_ptr<CSocketIOThread>& thread : m_ioThreads)
        if (thread->RemoveSocket(socket))
            break;
    m_ioThreads.erase(std::remove_if(m_ioThreads.begin(), m_ioThreads.end(),
                                     [](const std::unique_ptr<CSocketIOThread>& thread) {
                                         return thread->GetNumberOfSockets() == 0;
                                     }),
                      m_ioThreads.end());
}

void CConnectionManager::RegisterServer(CServerBase* server, bool publish, unsigned short port, const char* address,
                                        bool exactPort, bool noDelay)
{
    CServerListeningThread* listening;
    {
        CCriticalSectionProtectScope guard(&m_lock);
        if (!m_listeningThread)
            m_listeningThread.reset(new CServerListeningThread(this));
        listening = m_listeningThread.get();
        listening->Start();
    }
    listening->RegisterServer(server, publish, port, address, exactPort, noDelay);
}

void CConnectionManager::UnregisterServer(CServerBase* server)
{
    if (CServerListeningThread* listening = GetListeningThread())
        listening->UnregisterServer(server);
}

void CConnectionManager::SetServerPublished(CServerBase* server, bool publish)
{
    if (CServerListeningThread* listening = GetListeningThread())
        listening->SetServerPublished(server, publish);
}

unsigned short CConnectionManager::GetServerPort(const unsigned char* handshake)
{
    CServerListeningThread* listening = GetListeningThread();
    return listening ? listening->GetServicePort(handshake) : 0;
}

bool CConnectionManager::DoHandshakeStringsMatch(const unsigned char* a, const unsigned char* b)
{
    if (!a || !b)
        return a == b;
    return std::memcmp(a, b, CServerBase::HANDSHAKE_SIZE) == 0;
}

int CConnectionManager::GetNumberOfIOThreads()
{
    CCriticalSectionProtectScope guard(&m_lock);
    return static_cast<int>(m_ioThreads.size());
}

CSocketIOThread* CConnectionManager::ThreadWithRoom()
{
    for (std::unique_ptr<CSocketIOThread>& thread : m_ioThreads)
        if (thread->GetNumberOfSockets() < CSocketIOThread::MAX_SOCKETS)
            return thread.get();
    try {
        std::unique_ptr<CSocketIOThread> made(new CSocketIOThread);
        made->Start();
        m_ioThreads.push_back(std::move(made));
        return m_ioThreads.back().get();
    } catch (CExceptionBase& failure) {
        failure.PrintDebugTrace();
        return nullptr;
    }
}

bool CConnectionManager::IsAttached(MessagingSocketIntf* socket)
{
    return std::any_of(m_ioThreads.begin(), m_ioThreads.end(),
                       [socket](const std::unique_ptr<CSocketIOThread>& thread) { return thread->IsContained(socket); });
}

CServerListeningThread* CConnectionManager::GetListeningThread()
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_listeningThread.get();
}

CConnectionManager* JoinSharedConnectionManager()
{
    CCriticalSectionProtectScope guard(&CSCM_G);
    if (!pConnManager_G)
        pConnManager_G = new CConnectionManager;
    ++iCMRefCount_G;
    return pConnManager_G;
}

void LeaveSharedConnectionManager()
{
    CCriticalSectionProtectScope guard(&CSCM_G);
    if (!LeaveUse(iCMRefCount_G))
        return;
    delete pConnManager_G;
    pConnManager_G = nullptr;
}
