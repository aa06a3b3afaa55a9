#include "CWinServerFinder.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "CSocketBase.h"

unsigned short CWinServerFinder::g_usServerPortToUseByClient =
    CWinServerFinder::PortFromText(std::getenv(CWinServerFinder::FIXED_PORT_VARIABLE));
char CWinServerFinder::m_szClientIPAddress[16] = {};

unsigned short CWinServerFinder::PortFromText(const char* text)
{
    if (!text)
        return 0;
    const char* end = text + std::strlen(text);
    unsigned int port = 0;
    const std::from_chars_result read = std::from_chars(text, end, port);
    if (read.ec != std::errc() || read.ptr != end || port > 65535)
        return 0;
    return static_cast<unsigned short>(port);
}

unsigned short CWinServerFinder::FindServerPort(const char*, const unsigned char*, unsigned long)
{
    return g_usServerPortToUseByClient;
}

bool CWinServerFinder::UseWinServerFinder()
{
    return g_usServerPortToUseByClient != 0;
}

const char* CWinServerFinder::GetClientIPAddressAsString()
{
    std::strncpy(m_szClientIPAddress, CSocketBase::LOCALHOST_ADDRESS, sizeof(m_szClientIPAddress) - 1);
    return m_szClientIPAddress;
}
