#include "CSocketBase.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "CSocketException.h"

const char* const CSocketBase::LOCALHOST_ADDRESS = "127.0.0.1";

CSocketBase::CSocketBase(int domain, int type, int protocol, bool noDelay)
{
    m_descriptor = socket(domain, type | SOCK_CLOEXEC, protocol);
    if (m_descriptor == -1)
        throw CSocketException();
    const int on = 1;
    if (noDelay && setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        CSocketException failure;
        Close();
        throw failure;
    }
}

CSocketBase::CSocketBase(int descriptor) : m_descriptor(descriptor) {}

CSocketBase::~CSocketBase()
{
    m_event.reset();
    Close();
}

int CSocketBase::Close()
{
    if (m_descriptor == -1)
        return -1;
    int result = close(m_descriptor);
    m_descriptor = -1;
    return result;
}

bool CSocketBase::SetNonBlockingMode()
{
    return CreateSocketEvent(CSocketEvent::CLOSE_EVENT | CSocketEvent::READ_EVENT | CSocketEvent::WRITE_EVENT);
}

bool CSocketBase::CreateSocketEvent(unsigned char flags)
{
    if (!m_event)
        m_event.reset(new CSocketEvent(this, flags));
    return m_event->GetNativeEvent() != nullptr;
}

int CSocketBase::Read(char* data, int length)
{
    if (m_descriptor == -1) {
        errno = EBADF;
        return -1;
    }
    ssize_t got;
    do
        got = recv(m_descriptor, data, static_cast<size_t>(length), 0);
    while (got < 0 && errno == EINTR);
    return static_cast<int>(got);
}

int CSocketBase::Write(const char* data, int length)
{
    iovec part{const_cast<char*>(data), static_cast<size_t>(length)};
    return WriteParts(&part, 1);
}

int CSocketBase::WriteParts(const iovec* parts, int count)
{
    if (m_descriptor == -1) {
        errno = EBADF;
        return -1;
    }
    msghdr message{};
    message.msg_iov = const_cast<iovec*>(parts);
    message.msg_iovlen = static_cast<size_t>(count);
    ssize_t sent;
    do
        sent = sendmsg(m_descriptor, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (m_writesFollowInterest)
        ResetLinuxSocketWriteEvent(static_cast<int>(sent), m_event.get());
    return static_cast<int>(sent);
}

in_addr_t CSocketBase::GetClientIPAddress(const char* host)
{
    if (!host)
        return INADDR_NONE;
    in_addr address;
    if (inet_pton(AF_INET, host, &address) == 1)
        return address.s_addr;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return INADDR_NONE;
    in_addr_t result = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return result;
}

bool CSocketBase::IsLoopbackAddress(in_addr_t address)
{
    return address == htonl(INADDR_LOOPBACK);
}

void CSocketBase::CutOff(int descriptor)
{
    if (descriptor == -1)
        return;
    const linger abort{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    shutdown(descriptor, SHUT_RDWR);
}
