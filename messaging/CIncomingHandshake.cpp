#include "CIncomingHandshake.h"

#include <algorithm>
#include <cerrno>

#include "CMessageBuffer.h"
#include "CMessageBufferProcessorBase.h"
#include "CMessagingSocket.h"
#include "CRegistrationMessage.h"
#include "CSerializer.h"
#include "CServerBase.h"
#include "MonotonicClock.h"

namespace {

const unsigned long kLengthFieldSize = CMessageBufferProcessorBase::LENGTH_FIELD_SIZE;

bool WouldBlock(int result)
{
    return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

CIncomingHandshake::CIncomingHandshake(CServerBase* server, int descriptor, unsigned long timeoutMs)
    : m_server(server),
      m_socket(new CSocketBase(descriptor)),
      m_timeoutMs(timeoutMs),
      m_handshake(server->GetHandshakeString()),
      m_registrationSize(CRegistrationMessage(0).GetMessageSize())
{
    m_socket->SetNonBlockingMode();
    m_registration.reset(new char[kLengthFieldSize + m_registrationSize]);
}

CIncomingHandshake::~CIncomingHandshake() = default;

tagLINUX_EVENT_HANDLE* CIncomingHandshake::GetNativeEvent() const
{
    CSocketEvent* event = m_socket ? m_socket->GetSocketEvent() : nullptr;
    return event ? event->GetNativeEvent() : nullptr;
}

CIncomingHandshake::Progress CIncomingHandshake::Begin()
{
    if (!GetNativeEvent())
        return FAILED;
    StartStep(m_handshake ? WRITING_HANDSHAKE : READING_REGISTRATION);
    return m_step == WRITING_HANDSHAKE ? Write() : IN_PROGRESS;
}

void CIncomingHandshake::StartStep(Step step)
{
    m_step = step;
    m_done = 0;
    m_deadline = MonotonicClock::Milliseconds() + m_timeoutMs;
    // Each step waits for its own direction only (and for close and error).
    m_socket->GetSocketEvent()->EnableEvents(
        CSocketEvent::CLOSE_EVENT | (step == WRITING_HANDSHAKE ? CSocketEvent::WRITE_EVENT : CSocketEvent::READ_EVENT));
}

CIncomingHandshake::Progress CIncomingHandshake::OnSocketEvent()
{
    const unsigned char flags = m_socket->GetSocketEvent()->GetEventMask();
    if (m_step == WRITING_HANDSHAKE) {
        if (flags & (CSocketEvent::ERROR_EVENT | CSocketEvent::CLOSE_EVENT))
            return FailWriting();
        return flags & CSocketEvent::WRITE_EVENT ? Write() : IN_PROGRESS;
    }
    // A peer that has closed reads as the end of the stream.
    if (flags & CSocketEvent::ERROR_EVENT)
        return FailReading();
    return flags & (CSocketEvent::READ_EVENT | CSocketEvent::CLOSE_EVENT) ? Read() : IN_PROGRESS;
}

CIncomingHandshake::Progress CIncomingHandshake::Write()
{
    while (m_done < CServerBase::HANDSHAKE_SIZE) {
        const int sent = m_socket->Write(reinterpret_cast<const char*>(m_handshake) + m_done,
                                         static_cast<int>(CServerBase::HANDSHAKE_SIZE - m_done));
        if (WouldBlock(sent))
            return IN_PROGRESS;
        if (sent <= 0)
            return FailWriting();
        m_done += static_cast<unsigned long>(sent);
    }
    StartStep(READING_REGISTRATION);
    return IN_PROGRESS;
}

CIncomingHandshake::Progress CIncomingHandshake::Read()
{
    const unsigned long wanted = kLengthFieldSize + m_registrationSize;
    while (m_done < wanted) {
        // Only the registration: what follows it stays in the socket for the I/O thread.
        const int got = m_socket->Read(m_registration.get() + m_done, static_cast<int>(wanted - m_done));
        if (WouldBlock(got))
            return IN_PROGRESS;
        if (got <= 0)
            return FailReading();
        m_done += static_cast<unsigned long>(got);
    }
    return Finish();
}

CIncomingHandshake::Progress CIncomingHandshake::Finish()
{
    char* cursor = m_registration.get();
    if (CSerializer::DeserializeUnsignedInt(&cursor) != m_registrationSize)
        return FAILED;
    CSmartPointer<MessageBufferIntf> buffer;
    CMessageBuffer::Create(&buffer, m_registrationSize);
    char* data = nullptr;
    buffer->GetInternalBuffer(&data, nullptr);
    std::copy(cursor, cursor + m_registrationSize, data);
    CRegistrationMessage registration(0);
    if (!registration.Deserialize(buffer))
        return FAILED;
    m_registrationID = registration.GetRegistrationID();
    return COMPLETE;
}

void CIncomingHandshake::Expire()
{
    if (m_step == WRITING_HANDSHAKE)
        FailWriting();
    else
        FailReading();
}

CIncomingHandshake::Progress CIncomingHandshake::FailWriting()
{
    m_failureLine = "CServerListeningThread::OnNewConnection: Error writting handshake string.";
    return FAILED;
}

CIncomingHandshake::Progress CIncomingHandshake::FailReading()
{
    m_failureLine = "CServerListeningThread::OnNewConnection: Error reading registration message.";
    return FAILED;
}

void CIncomingHandshake::TakeMessagingSocket(CSmartPointer<MessagingSocketIntf>* out)
{
    // From here on the I/O thread waits for close and read, and for output only while a write
    // would block.
    CSocketEvent* event = m_socket->GetSocketEvent();
    event->EnableEvents(CSocketEvent::CLOSE_EVENT | CSocketEvent::READ_EVENT | CSocketEvent::WRITE_EVENT);
    event->SetWriteInterest(false);
    *out = new CMessagingSocket(m_socket.release());
}
