#include "CDatagramSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>

int CDatagramSocket::SendTo(const char* host, unsigned short port, const char* data, int length)
{
    const in_addr_t address = GetClientIPAddress(host);
    if (address == INADDR_NONE || GetDescriptor() == -1)
        return -1;
    if (!IsLoopbackAddress(address) && !(IN_MULTICAST(ntohl(address)) && KeepsMulticastLocal())) {
        errno = EADDRNOTAVAIL;
        return -1;
    }
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = address;
    ssize_t sent;
    do
        sent = sendto(GetDescriptor(), data, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&where),
                      sizeof where);
    while (sent < 0 && errno == EINTR);
    ResetLinuxSocketWriteEvent(static_cast<int>(sent), GetSocketEvent());
    return static_cast<int>(sent);
}

int CDatagramSocket::Read(char* data, int length)
{
    if (GetDescriptor() == -1) {
        errno = EBADF;
        return -1;
    }
    for (;;) {
        sockaddr_in sender{};
        socklen_t senderLength = sizeof sender;
        ssize_t got = recvfrom(GetDescriptor(), data, static_cast<size_t>(length), 0,
                               reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (got < 0 && errno == EINTR)
            continue;
        if (got >= 0 && (sender.sin_family != AF_INET || !IsLoopbackAddress(sender.sin_addr.s_addr)))
            continue;  // not from this host's loopback address
        return static_cast<int>(got);
    }
}

bool CDatagramSocket::KeepsMulticastLocal() const
{
    unsigned char ttl = 1;
    socklen_t ttlLength = sizeof ttl;
    in_addr interface {};
    socklen_t interfaceLength = sizeof interface;
    return getsockopt(GetDescriptor(), IPPROTO_IP, IP_MULTICAST_TTL, &ttl, &ttlLength) == 0 && ttl == 0 &&
           getsockopt(GetDescriptor(), IPPROTO_IP, IP_MULTICAST_IF, &interface, &interfaceLength) == 0 &&
           IsLoopbackAddress(interface.s_addr);
}
