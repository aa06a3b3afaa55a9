#include "CServerSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>

#include "CSocketException.h"

bool CServerSocket::SetNonBlockingMode()
{
    return CreateSocketEvent(CSocketEvent::CLOSE_EVENT | CSocketEvent::ACCEPT_EVENT);
}

void CServerSocket::ListenForIncomingConnectionsOnPort(unsigned short port, const char* address, bool exactPort)
{
    const in_addr_t host = GetClientIPAddress(address ? address : LOCALHOST_ADDRESS);
    if (!IsLoopbackAddress(host)) {
        errno = EADDRNOTAVAIL;
        throw CSocketException();
    }
    for (;;) {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        where.sin_addr.s_addr = host;
        if (bind(GetDescriptor(), reinterpret_cast<sockaddr*>(&where), sizeof where) == 0)
            break;
        if (exactPort || errno != EADDRINUSE || port == 65535)
            throw CSocketException();
        ++port;
    }
    if (listen(GetDescriptor(), SOMAXCONN) != 0)
        throw CSocketException();
}

int CServerSocket::Accept()
{
    if (GetDescriptor() == -1)
        return -1;
    int accepted;
    do
        accepted = accept4(GetDescriptor(), nullptr, nullptr, SOCK_CLOEXEC);
    while (accepted < 0 && errno == EINTR);
    return accepted;
}

unsigned short CServerSocket::GetBoundPort()
{
    if (GetDescriptor() == -1)
        return 0;
    sockaddr_in where{};
    socklen_t length = sizeof where;
    if (getsockname(GetDescriptor(), reinterpret_cast<sockaddr*>(&where), &length) != 0)
        return 0;
    return ntohs(where.sin_port);
}
