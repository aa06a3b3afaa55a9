#include "CMulticastSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>

#include "CSocketException.h"

namespace {

template <typename T>
void SetOption(int descriptor, int level, int name, const T& value)
{
    if (setsockopt(descriptor, level, name, &value, sizeof value) != 0)
        throw CSocketException();
}

}  // namespace

CMulticastSocket::CMulticastSocket(const char* group, unsigned short port, const char* interfaceAddress, int)
    : CDatagramSocket(AF_INET, SOCK_DGRAM, 0)
{
    const in_addr_t loopback = GetClientIPAddress(LOCALHOST_ADDRESS);
    if (interfaceAddress && GetClientIPAddress(interfaceAddress) != loopback) {
        errno = EADDRNOTAVAIL;
        throw CSocketException();
    }
    const int descriptor = GetDescriptor();
    SetOption(descriptor, SOL_SOCKET, SO_REUSEADDR, 1);

    const in_addr_t groupAddress = GetClientIPAddress(group);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = groupAddress;
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
        throw CSocketException();

    ip_mreq membership{};
    membership.imr_multiaddr.s_addr = groupAddress;
    membership.imr_interface.s_addr = loopback;
    SetOption(descriptor, IPPROTO_IP, IP_ADD_MEMBERSHIP, membership);
    SetOption(descriptor, IPPROTO_IP, IP_MULTICAST_TTL, 0);
    in_addr outgoing{};
    outgoing.s_addr = loopback;
    SetOption(descriptor, IPPROTO_IP, IP_MULTICAST_IF, outgoing);
    SetOption(descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, 1);
    SetOption(descriptor, IPPROTO_IP, IP_MULTICAST_ALL, 0);
}

bool CMulticastSocket::SetNonBlockingModeNoWriteEvent()
{
    return CreateSocketEvent(CSocketEvent::CLOSE_EVENT | CSocketEvent::READ_EVENT);
}
