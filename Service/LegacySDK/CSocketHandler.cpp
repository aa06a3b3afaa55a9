#include "CSocketHandler.h"

#include <QString>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

#include "CBoardClient.h"
#include "CDidav50SDKWnd.h"
#include "CListenSocket.h"
#include "CMsg.h"
#include "CGlobals.h"
#include "MonotonicClock.h"
#include "ServiceLog.h"
#include "WinString.h"

using ZENTABoardPrivate::CMsg;

namespace {

const char kListenAddress[] = "127.0.0.1";
constexpr long kEventMask = 0xFFFF;
constexpr int kErrorShift = 16;

struct SocketErrorText {
    unsigned long code;
    const wchar_t* text;
};
const SocketErrorText kListenErrors[] = {
    {10093, L"A successful AfxSocketInit must occur before using this API."},
    {10050, L"The Windows Sockets implementation detected that the network subsystem failed."},
    {10048, L"An attempt has been made to listen on an address in use."},
    {10036, L"A blocking Windows Sockets operation is in progress."},
    {10022, L"The socket has not been bound with Bind or is already connected."},
    {10056, L"The socket is already connected."},
    {10024, L"No more file descriptors are available."},
    {10055, L"No buffer space is available. The socket cannot be created."},
    {10038, L"The descriptor is not a socket."},
    {10045, L"The referenced socket is not of a type that supports the Listen operation."},
    {10047, L"The specified address family is not supported."},
    {10043, L"The specified port is not supported."},
    {10041, L"The specified port is the wrong type for this socket."},
    {10044, L"The specified socket type is not supported in this address family."},
};

// Every handler of the process (main thread only), and connection ids unique among them.
std::vector<CSocketHandler*>& Handlers()
{
    static std::vector<CSocketHandler*> handlers;
    return handlers;
}
std::atomic<uint64_t> nextClientId_G{1};

const wchar_t* ListenErrorText(unsigned long code)
{
    for (const SocketErrorText& entry : kListenErrors) {
        if (entry.code == code)
            return entry.text;
    }
    return L"Undefined error.";
}

}  // namespace

CSocketHandler::CSocketHandler(unsigned short port, CPeerUserLookup peers, unsigned long greetingTimeoutMs)
    : m_port(port), m_peers(std::move(peers)), m_greetingTimeoutMs(greetingTimeoutMs), m_context(new QObject)
{
    Handlers().push_back(this);
}

CSocketHandler::~CSocketHandler()
{
    // The registry may be gone already (the application object ends): its applications of these
    // clients name them by id only and find them gone.
    for (auto& client : m_clients)
        client->ShutDown();
    m_clients.clear();
    CloseSocket();
    Handlers().erase(std::remove(Handlers().begin(), Handlers().end(), this), Handlers().end());
}

CBoardClient* CSocketHandler::FindClientById(uint64_t clientId)
{
    for (CSocketHandler* handler : Handlers()) {
        for (const auto& client : handler->m_clients) {
            if (client->GetId() == clientId)
                return client.get();
        }
    }
    return nullptr;
}

bool CSocketHandler::PostMsgToClient(uint64_t clientId, HWND window, unsigned int message, unsigned int wParam,
                                     long lParam, int kind)
{
    CBoardClient* client = FindClientById(clientId);
    if (!client) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK,
                        L"MessageID = %d to 0x%08x socket NOT posted! Socket supposed to be deleted.", message,
                        static_cast<unsigned int>(clientId));
        return false;
    }
    return client->GetHandler()->PostMsg(client, window, message, wParam, lParam, kind);
}

void CSocketHandler::Forget(std::unique_ptr<CBoardClient> client)
{
    theApp_G.m_oldWndSDK.DeregOldSocketClient(client->GetId());
}

bool CSocketHandler::CreateSocket()
{
    if (m_listenSocket)
        return true;
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_DEBUG,
                    L"Cannot find the port number in the registry, setting to the default = %d.\n", m_port);
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_DEBUG, L"Port number of the socket is %d.", m_port);
    auto listener = std::make_unique<CListenSocket>(this);
    if (!listener->Create(m_port, SOCK_STREAM, kListenAddress) || !listener->Listen(LISTEN_BACKLOG)) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE, L"m_pListenSocket error: %s",
                        ListenErrorText(GetLastError()));
        return false;
    }
    Watch(*listener);
    m_listenSocket = std::move(listener);
    m_peerCheck = std::make_unique<CLegacyPeerCheck>(
        m_peers, [this](const CLegacyPeerCheck::Result& result) { OnPeerChecked(result); });
    return true;
}

void CSocketHandler::CloseSocket()
{
    m_listenSocket.reset();
    m_peerCheck.reset();
    for (Checking& checking : m_checking)
        checking.client->ShutDown();
    m_checking.clear();
    while (!m_clients.empty()) {
        std::unique_ptr<CBoardClient> client = std::move(m_clients.front());
        m_clients.pop_front();
        client->ShutDown();
        Forget(std::move(client));
    }
}

unsigned short CSocketHandler::GetPort() const
{
    return m_listenSocket ? m_listenSocket->GetLocalPort() : 0;
}

bool CSocketHandler::IsListening() const
{
    return m_listenSocket != nullptr;
}

void CSocketHandler::Watch(CSocket& socket)
{
    socket.EnableNotifications([this](int descriptor, long event) {
        OnSocketNotify(static_cast<unsigned int>(descriptor), event);
    });
}

bool CSocketHandler::BroadcastMsg(unsigned int message, unsigned int wParam, long lParam)
{
    // Posting may close a client that does not read.
    std::vector<CBoardClient*> clients;
    for (const auto& client : m_clients)
        clients.push_back(client.get());
    for (CBoardClient* client : clients) {
        if (!PostMsg(client, nullptr, message, wParam, lParam, KIND_NONE))
            return false;
    }
    return true;
}

bool CSocketHandler::PostMsg(CBoardClient* client, HWND window, unsigned int message, unsigned int wParam,
                             long lParam, int kind, const std::string& text)
{
    if (!client) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"MessageID = %d to NULL socket NOT posted!", message);
        return false;
    }
    if (!IsClient(client)) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK,
                        L"MessageID = %d to 0x%08x socket NOT posted! Socket supposed to be deleted.", message,
                        static_cast<unsigned int>(reinterpret_cast<uintptr_t>(client)));
        return false;
    }
    CMsg record;
    record.m_uiMsgID = message;
    record.m_uiWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    if (!FillRecord(record, message, wParam, lParam, kind, text))
        return false;
    const int descriptor = client->GetSocketHandle();
    if (!client->SendMsg(record)) {
        if (client->IsOverBudget())
            LogOverBudget(client);
        else
            DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                            L"Legacy socket client %d does not read what it is sent; closed.", descriptor);
        CloseClient(client, false);
        return false;
    }
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"MessageID = %d to 0x%08x socket posted!", message,
                    static_cast<unsigned int>(descriptor));
    return true;
}

void CSocketHandler::OnSocketNotify(unsigned int socket, long event)
{
    const long what = event & kEventMask;
    const int error = static_cast<int>((event >> kErrorShift) & kEventMask);
    if (m_listenSocket && static_cast<unsigned int>(m_listenSocket->GetSocketHandle()) == socket) {
        if (what == CSocket::FD_ACCEPT)
            m_listenSocket->OnAccept(error);
        return;
    }
    CBoardClient* client = FindClient(static_cast<int>(socket));
    if (!client)
        return;
    if (what == CSocket::FD_READ)
        client->OnReceive(error);
    else if (what == CSocket::FD_CLOSE)
        client->OnClose(error);
    else if (what == CSocket::FD_WRITE)
        client->FlushOutput();
}

void CSocketHandler::AcceptClient(CListenSocket* listener)
{
    auto client = std::make_unique<CBoardClient>(this);
    if (!listener->Accept(*client)) {
        OnAcceptFailed(errno);
        return;
    }
    if (!MakeRoom()) {
        if (ShouldLogRefusal())
            DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                            L"Legacy socket connection refused: %u clients are connected already.",
                            static_cast<unsigned int>(m_clients.size() + m_checking.size()));
        client->ShutDown();
        return;
    }
    const uint64_t id = nextClientId_G++;
    m_peerCheck->Check(id, client->GetSocketHandle());
    m_checking.push_back(Checking{id, std::move(client)});
}

void CSocketHandler::OnAcceptFailed(int error)
{
    if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR || error == ECONNABORTED)
        return;
    if (ShouldLogRefusal())
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE, L"Legacy socket connection not accepted: %s.",
                        QString::fromLocal8Bit(std::strerror(error)).toStdWString().c_str());
    if (error != EMFILE && error != ENFILE && error != ENOBUFS && error != ENOMEM)
        return;
    // The connection stays waiting, so the listener would report it again at once.
    m_listenSocket->SetNotificationsEnabled(false);
    QTimer::singleShot(ACCEPT_PAUSE_MS, m_context.get(), [this] {
        if (m_listenSocket)
            m_listenSocket->SetNotificationsEnabled(true);
    });
}

bool CSocketHandler::MakeRoom()
{
    if (m_clients.size() + m_checking.size() < MAX_CLIENTS)
        return true;
    for (auto& client : m_clients) {
        if (!client->IsGreetingRead()) {
            if (ShouldLogRefusal())
                DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                                L"Legacy socket client %d has not greeted; closed to make room for a new one.",
                                client->GetSocketHandle());
            CloseClient(client.get(), false);
            return true;
        }
    }
    return false;
}

void CSocketHandler::OnPeerChecked(const CLegacyPeerCheck::Result& result)
{
    auto found = std::find_if(m_checking.begin(), m_checking.end(),
                              [&result](const Checking& checking) { return checking.id == result.id; });
    if (found == m_checking.end())
        return;
    std::unique_ptr<CBoardClient> client = std::move(found->client);
    m_checking.erase(found);
    if (result.allowed) {
        client->SetId(result.id);
        Serve(std::move(client));
        return;
    }
    client->ShutDown();
    if (!ShouldLogRefusal())
        return;
    if (result.user != -1)
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                        L"Legacy socket connection of user %ld refused: not the service's user.", result.user);
    else if (result.lookupError == EMFILE || result.lookupError == ENFILE)
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                        L"Legacy socket connection refused: no file descriptors left to look up its user.");
    else
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                        L"Legacy socket connection refused: its user could not be found.");
}

void CSocketHandler::Serve(std::unique_ptr<CBoardClient> client)
{
    client->SetSockOpt(SO_SNDBUF, &CClientSocket::SEND_BUFFER_BYTES, sizeof CClientSocket::SEND_BUFFER_BYTES);
    Watch(*client);
    CBoardClient* added = client.get();
    m_clients.push_back(std::move(client));
    const uint64_t id = added->GetId();
    QTimer::singleShot(static_cast<int>(m_greetingTimeoutMs), m_context.get(), [this, id] { ExpireGreeting(id); });
    if (PostMsg(added, nullptr, MSG_VERSION, 0, CDidav50SDKWnd::OnQueryVersionMsg(), KIND_NONE))
        PostMsg(added, nullptr, MSG_INITIAL_VALUES, 0, 0, KIND_NONE);
    // The client may have sent its greeting already: the notifier reports it.
}

void CSocketHandler::ExpireGreeting(uint64_t id)
{
    for (auto& client : m_clients) {
        if (client->GetId() != id)
            continue;
        if (client->IsGreetingRead())
            return;
        if (ShouldLogRefusal())
            DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                            L"Legacy socket client %d sent no greeting within %lu ms; closed.",
                            client->GetSocketHandle(), m_greetingTimeoutMs);
        CloseClient(client.get(), false);
        return;
    }
}

void CSocketHandler::LogOverBudget(CBoardClient* client)
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                    L"Legacy socket client %d: no room for its buffers (%u of %u bytes buffered for clients); closed.",
                    client->GetSocketHandle(), static_cast<unsigned int>(CBufferBudget::GetUsed()),
                    static_cast<unsigned int>(CBufferBudget::GetLimit()));
}

bool CSocketHandler::ShouldLogRefusal()
{
    unsigned long suppressed = 0;
    const bool write = m_refusals.Note(MonotonicClock::Milliseconds(), &suppressed);
    if (suppressed)
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                        L"%lu more legacy socket connections refused or dropped in the last minute.", suppressed);
    return write;
}

CClientSocket::ReadResult CSocketHandler::ReadMsg(CBoardClient* client, CMsg& message)
{
    if (client->IsGreetingRead())
        return client->ReceiveMsg(message);
    if (!client->DropInput(CBoardClient::GREETING_BLOCK_BYTES))
        return CClientSocket::READ_INCOMPLETE;
    client->SetGreetingRead();
    message.Init();
    message.m_uiMsgID = 0;
    return CClientSocket::READ_MESSAGE;
}

void CSocketHandler::ReceiveMsg(CBoardClient* client)
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"CSocketHandler::ReceiveMsg()");
    const bool open = client->FillInput();
    CMsg message;
    CClientSocket::ReadResult result;
    while ((result = ReadMsg(client, message)) == CClientSocket::READ_MESSAGE) {
        Dispatch(client, message);
        // Acting on a message may close the client (a reply it does not take).
        if (!IsClient(client))
            return;
    }
    if (client->IsOverBudget()) {
        LogOverBudget(client);
        CloseClient(client, false);
    } else if (result == CClientSocket::READ_OVERSIZED) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SERVICE,
                        L"Legacy socket client %d sent a message longer than %u bytes; closed.",
                        client->GetSocketHandle(), static_cast<unsigned int>(CClientSocket::MAX_FRAME_BYTES));
        CloseClient(client, false);
    } else if (!open) {
        CloseClient(client, false);
    }
}

void CSocketHandler::CloseClient(CBoardClient* client, bool)
{
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        if (it->get() == client) {
            std::unique_ptr<CBoardClient> closed = std::move(*it);
            m_clients.erase(it);
            closed->ShutDown();
            closed->Close();
            Forget(std::move(closed));
            return;
        }
    }
}

std::vector<CBoardClient*> CSocketHandler::GetClients() const
{
    std::vector<CBoardClient*> clients;
    for (const auto& client : m_clients)
        clients.push_back(client.get());
    return clients;
}

CBoardClient* CSocketHandler::FindClient(int descriptor) const
{
    for (const auto& client : m_clients) {
        if (client->GetSocketHandle() == descriptor)
            return client.get();
    }
    return nullptr;
}

bool CSocketHandler::IsClient(const CBoardClient* client) const
{
    for (const auto& entry : m_clients) {
        if (entry.get() == client)
            return true;
    }
    return false;
}
