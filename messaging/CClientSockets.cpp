#include "CClientSockets.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include "CErrorLoggerIntf.h"
#include "CSocketException.h"

int CClientSockets::Connect(const char* host, unsigned short port)
{
    const in_addr_t address = GetClientIPAddress(host);
    if (address == INADDR_NONE)
        return -1;
    if (!IsLoopbackAddress(address)) {
        LogError("CClientSockets::Connect: %s is not the loopback address; not connecting.", host);
        return -1;
    }
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = address;
    if (connect(GetDescriptor(), reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
        throw CSocketException();
    return 0;
}
