#include "CServerPublisherSocket.h"

#include <cerrno>
#include <cstring>

#include "CSerializer.h"
#include "CServerBase.h"
#include "CServerFinder.h"
#include "CSocketException.h"

const char* const CServerPublisherSocket::PUBLISHER_MCAST_GROUP = "225.1.2.34";

CServerPublisherSocket::CServerPublisherSocket(CServerPublisherCallbackIntf* callback, const char* interfaceAddress)
    : CMulticastSocket(PUBLISHER_MCAST_GROUP, PUBLISHER_PORT, interfaceAddress, 0), m_callback(callback)
{
    SetNonBlockingModeNoWriteEvent();
}

void CServerPublisherSocket::BroadcastServerPort(const unsigned char* handshake, unsigned short port)
{
    if (!handshake)
        return;
    char packet[64];
    char* cursor = packet;
    CSerializer::SerializeInt(&cursor, CServerFinder::SERVER_QUERY_RESPONSE_MESSAGE_ID);
    std::memcpy(cursor, handshake, CServerBase::HANDSHAKE_SIZE);
    cursor += CServerBase::HANDSHAKE_SIZE;
    CSerializer::SerializeUnsignedShort(&cursor, port);
    const int size = static_cast<int>(CServerFinder::SERVER_QUERY_RESPONSE_MESSAGE_SIZE);

    CCriticalSectionProtectScope guard(&m_sendLock);
    for (int i = 0; i < CServerFinder::DEFAULT_UDP_RETRY_COUNT; ++i)
        if (SendTo(PUBLISHER_MCAST_GROUP, PUBLISHER_PORT, packet, size) != size)
            break;
}

void CServerPublisherSocket::ProcessQuery()
{
    if (GetDescriptor() == -1 || !m_callback)
        return;
    char datagram[MAX_DATAGRAM_SIZE];
    const int got = Read(datagram, sizeof datagram);
    if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        throw CSocketException();
    if (got != static_cast<int>(CServerFinder::SERVER_QUERY_MESSAGE_SIZE))
        return;
    char* cursor = datagram;
    if (CSerializer::DeserializeInt(&cursor) != CServerFinder::SERVER_QUERY_MESSAGE_ID)
        return;
    const auto* handshake = reinterpret_cast<const unsigned char*>(cursor);
    if (unsigned short port = m_callback->GetServicePort(handshake))
        BroadcastServerPort(handshake, port);
}
