#include "CSocket.h"

#include <unistd.h>

CSocket::~CSocket()
{
    Close();
}

void CSocket::Close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_listening = false;
}
