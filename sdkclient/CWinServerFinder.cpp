#include "CWinServerFinder.h"

#include <cstring>

#include "CSocketBase.h"

unsigned short CWinServerFinder::g_usServerPortToUseByClient = 0;
char CWinServerFinder::m_szClientIPAddress[16] = {};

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
