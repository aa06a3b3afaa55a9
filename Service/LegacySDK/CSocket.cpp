#include "CSocket.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <unistd.h>

#include "WinString.h"

namespace {

const char kLoopbackAddress[] = "127.0.0.1";

bool FailWithErrno()
{
    SetLastError(SocketErrorFromErrno(errno));
    return false;
}

bool MakeAddress(unsigned short port, const char* address, sockaddr_in& out)
{
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    return inet_pton(AF_INET, address ? address : kLoopbackAddress, &out.sin_addr) == 1;
}

}  // namespace

unsigned long SocketErrorFromErrno(int error)
{
    constexpr unsigned long kBase = 10000;
    switch (error) {
    case 0:
        return 0;
    case EINTR:
        return kBase + 4;
    case EBADF:
        return kBase + 9;
    case EACCES:
        return kBase + 13;
    case EFAULT:
        return kBase + 14;
    case EINVAL:
        return kBase + 22;
    case EMFILE:
    case ENFILE:
        return kBase + 24;
    case EWOULDBLOCK:
        return kBase + 35;
    case EINPROGRESS:
        return kBase + 36;
    case ENOTSOCK:
        return kBase + 38;
    case EPROTOTYPE:
        return kBase + 41;
    case EPROTONOSUPPORT:
        return kBase + 43;
    case ESOCKTNOSUPPORT:
        return kBase + 44;
    case EOPNOTSUPP:
        return kBase + 45;
    case EAFNOSUPPORT:
        return kBase + 47;
    case EADDRINUSE:
        return kBase + 48;
    case EADDRNOTAVAIL:
        return kBase + 49;
    case ENETDOWN:
        return kBase + 50;
    case ENOBUFS:
    case ENOMEM:
        return kBase + 55;
    case EISCONN:
        return kBase + 56;
    case ENOTCONN:
        return kBase + 57;
    case ECONNREFUSED:
        return kBase + 61;
    default:
        return kBase + static_cast<unsigned long>(error);
    }
}

CSocket::CSocket() = default;

CSocket::~CSocket()
{
    CSocket::Close();
}

bool CSocket::Create(unsigned short port, int type, const char* address)
{
    if (m_socket >= 0) {
        SetLastError(SocketErrorFromErrno(EISCONN));
        return false;
    }
    m_socket = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return FailWithErrno();
    const int reuse = 1;
    if (!SetSockOpt(SO_REUSEADDR, &reuse, sizeof reuse) || !Bind(port, address)) {
        const int error = errno;
        Close();
        errno = error;
        return FailWithErrno();
    }
    return true;
}

bool CSocket::Bind(unsigned short port, const char* address)
{
    sockaddr_in local;
    if (m_socket < 0)
        return false;
    if (!MakeAddress(port, address, local)) {
        errno = EINVAL;
        return FailWithErrno();
    }
    if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return FailWithErrno();
    return true;
}

bool CSocket::Listen(int backlog)
{
    if (m_socket < 0)
        return false;
    if (::listen(m_socket, backlog) != 0)
        return FailWithErrno();
    m_listening = true;
    return true;
}

bool CSocket::Accept(CSocket& connected)
{
    if (m_socket < 0 || connected.m_socket >= 0)
        return false;
    const int descriptor = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0)
        return FailWithErrno();
    connected.m_socket = descriptor;
    return true;
}

bool CSocket::ShutDown(int how)
{
    return m_socket >= 0 && ::shutdown(m_socket, how) == 0;
}

void CSocket::Close()
{
    m_readNotifier.reset();
    m_writeNotifier.reset();
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_listening = false;
}

bool CSocket::SetSockOpt(int option, const void* value, socklen_t length, int level)
{
    if (m_socket < 0)
        return false;
    if (::setsockopt(m_socket, level, option, value, length) != 0)
        return FailWithErrno();
    return true;
}

long CSocket::Receive(void* buffer, size_t count, int flags)
{
    if (m_socket < 0)
        return 0;
    return ::recv(m_socket, buffer, count, flags);
}

long CSocket::Send(const void* buffer, size_t count, int flags)
{
    if (m_socket < 0)
        return 0;
    return ::send(m_socket, buffer, count, flags | MSG_NOSIGNAL);
}

unsigned short CSocket::GetLocalPort() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (m_socket < 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

bool CSocket::HasDataOrEnded() const
{
    char byte;
    const long peeked = ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

void CSocket::EnableNotifications(NotifyFunction notify)
{
    if (m_socket < 0)
        return;
    m_notify = std::move(notify);
    m_readNotifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    // The receiver may close and destroy this socket: nothing of it is touched after the call.
    QObject::connect(m_readNotifier.get(), &QSocketNotifier::activated, [this](int descriptor) {
        const long event = m_listening ? FD_ACCEPT : HasDataOrEnded() ? FD_READ : FD_CLOSE;
        const NotifyFunction notify = m_notify;
        notify(descriptor, event);
    });
}

void CSocket::SetNotificationsEnabled(bool enabled)
{
    if (m_readNotifier)
        m_readNotifier->setEnabled(enabled);
}

void CSocket::WatchWritable(bool watch)
{
    if (!m_notify || m_socket < 0)
        return;
    if (!m_writeNotifier) {
        m_writeNotifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Write);
        QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, [this](int descriptor) {
            const NotifyFunction notify = m_notify;
            notify(descriptor, FD_WRITE);
        });
    }
    m_writeNotifier->setEnabled(watch);
}
