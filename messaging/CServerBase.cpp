#include "CServerBase.h"

#include <algorithm>

CServerBase::CServerBase(const unsigned char* handshake)
{
    if (!handshake)
        return;
    m_handshake.reset(new unsigned char[HANDSHAKE_SIZE]);
    std::copy(handshake, handshake + HANDSHAKE_SIZE, m_handshake.get());
}

CServerBase::~CServerBase() = default;

const unsigned char* CServerBase::GetHandshakeString()
{
    return m_handshake.get();
}
