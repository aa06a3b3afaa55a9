#include "ClientServicePort.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "CWinServerFinder.h"

namespace zbtest {

ClientServicePort::ClientServicePort()
{
    m_refusing = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_refusing < 0 || bind(m_refusing, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(m_refusing, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "no loopback port to refuse connections on";
        return;
    }
    Use(ntohs(address.sin_port));
}

ClientServicePort::ClientServicePort(unsigned short port)
{
    Use(port);
}

void ClientServicePort::Use(unsigned short port)
{
    m_port = port;
    m_used = true;
    m_previousPort = CWinServerFinder::g_usServerPortToUseByClient;
    const char* previous = std::getenv(CWinServerFinder::FIXED_PORT_VARIABLE);
    m_hadVariable = previous != nullptr;
    m_previousVariable = previous ? previous : "";
    CWinServerFinder::g_usServerPortToUseByClient = port;
    setenv(CWinServerFinder::FIXED_PORT_VARIABLE, std::to_string(port).c_str(), 1);
}

ClientServicePort::~ClientServicePort()
{
    if (m_used) {
        CWinServerFinder::g_usServerPortToUseByClient = m_previousPort;
        if (m_hadVariable)
            setenv(CWinServerFinder::FIXED_PORT_VARIABLE, m_previousVariable.c_str(), 1);
        else
            unsetenv(CWinServerFinder::FIXED_PORT_VARIABLE);
    }
    if (m_refusing >= 0)
        close(m_refusing);
}

}  // namespace zbtest
