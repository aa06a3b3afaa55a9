#include "CServerFinder.h"

#include <cerrno>
#include <cstring>

#include "CConnectionManager.h"
#include "CExceptionBase.h"
#include "CSerializer.h"
#include "CServerPublisherSocket.h"

const unsigned long CServerFinder::SERVER_QUERY_MESSAGE_SIZE = CSerializer::GetIntSize() + CServerBase::HANDSHAKE_SIZE;
const unsigned long CServerFinder::SERVER_QUERY_RESPONSE_MESSAGE_SIZE =
    CSerializer::GetIntSize() + CSerializer::GetUnsignedShortSize() + CServerBase::HANDSHAKE_SIZE;

CServerFinder::CServerFinder(const char* host, const unsigned char* handshake, CServerFinderCallbackIntf* callback)
    : m_socket(new CMulticastSocket(CServerPublisherSocket::PUBLISHER_MCAST_GROUP,
                                    CServerPublisherSocket::PUBLISHER_PORT, CSocketBase::LOCALHOST_ADDRESS, 0)),
      m_host(host ? host : ""),
      m_callback(callback)
{
    SetThreadName("msg-find-server");
    m_socket->SetNonBlockingModeNoWriteEvent();
    if (handshake)
        std::memcpy(m_handshake, handshake, sizeof m_handshake);
}

CServerFinder::~CServerFinder()
{
    Stop();
    Join();
}

int CServerFinder::SendQueryPacket()
{
    const int size = static_cast<int>(SERVER_QUERY_MESSAGE_SIZE);
    if (!m_query) {
        m_query.reset(new char[SERVER_QUERY_MESSAGE_SIZE]);
        char* cursor = m_query.get();
        CSerializer::SerializeInt(&cursor, SERVER_QUERY_MESSAGE_ID);
        std::memcpy(cursor, m_handshake, sizeof m_handshake);
    }
    int sent = -1;
    for (int i = 0; i < DEFAULT_UDP_RETRY_COUNT && sent != size; ++i)
        sent = m_socket->SendTo(CServerPublisherSocket::PUBLISHER_MCAST_GROUP, CServerPublisherSocket::PUBLISHER_PORT,
                                m_query.get(), size);
    return sent;
}

int CServerFinder::Run()
{
    tagLINUX_EVENT_HANDLE* handles[2] = {GetStopEvent().GetNativeEvent(), m_socket->GetSocketEvent()->GetNativeEvent()};
    for (;;) {
        const int position = WaitForEvents(handles, 2, WAIT_INFINITE);
        if (position == 0)
            break;
        if (position != 1)
            continue;
        const unsigned char flags = m_socket->GetSocketEvent()->GetEventMask();
        if (flags & (CSocketEvent::ERROR_EVENT | CSocketEvent::CLOSE_EVENT))
            break;
        if (!(flags & CSocketEvent::READ_EVENT))
            continue;
        char datagram[CServerPublisherSocket::MAX_DATAGRAM_SIZE];
        if (unsigned short port = PortOfAnswer(datagram, m_socket->Read(datagram, sizeof datagram))) {
            Report(port);
            return 0;
        }
    }
    Report(0);
    return 0;
}

unsigned short CServerFinder::PortOfAnswer(const char* datagram, int size) const
{
    if (size != static_cast<int>(SERVER_QUERY_RESPONSE_MESSAGE_SIZE))
        return 0;
    char* cursor = const_cast<char*>(datagram);
    if (CSerializer::DeserializeInt(&cursor) != SERVER_QUERY_RESPONSE_MESSAGE_ID ||
        !CConnectionManager::DoHandshakeStringsMatch(reinterpret_cast<const unsigned char*>(cursor), m_handshake))
        return 0;
    cursor += sizeof m_handshake;
    return CSerializer::DeserializeUnsignedShort(&cursor);
}

void CServerFinder::Report(unsigned short port)
{
    if (m_callback)
        m_callback->OnServerPortFound(port);
}

unsigned short CServerFinder::FindServerPort(const char* host, const unsigned char* handshake, unsigned long timeoutMs,
                                             CWaitEvent* stop)
{
    try {
        CWaitEvent found(false);
        CFindServerPortCallbackHandler handler(&found);
        CServerFinder finder(host, handshake, &handler);
        finder.Start();
        const unsigned long slice = timeoutMs / 3;
        tagLINUX_EVENT_HANDLE* handles[2] = {found.GetNativeEvent(), stop ? stop->GetNativeEvent() : nullptr};
        const unsigned long count = stop ? 2 : 1;
        for (int round = 0; round < DEFAULT_UDP_RETRY_COUNT; ++round) {
            if (stop && stop->IsSet())
                return 0;
            finder.SendQueryPacket();
            const int woken = WaitForEvents(handles, count, slice);
            if (woken == 0)
                return handler.GetPort();
            if (woken == 1)
                return 0;
        }
        return 0;
    } catch (CExceptionBase& failure) {
        failure.PrintDebugTrace();
        return 0;
    }
}

void CFindServerPortCallbackHandler::OnServerPortFound(unsigned short port)
{
    m_port = port;
    m_event->Set();
}
