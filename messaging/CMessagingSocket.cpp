#include "CMessagingSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "CClientSockets.h"
#include "CErrorLoggerIntf.h"
#include "CExceptionBase.h"
#include "COutgoingMessageQueueIntf.h"
#include "CThreadBase.h"
#include "MonotonicClock.h"

CMessagingSocket::CMessagingSocket(CSocketBase* socket) : m_socket(socket)
{
    if (!m_socket)
        return;
    m_socket->SetNonBlockingMode();
    CMessageBufferReader::Create(&m_reader);
    CMessageBufferWriter::Create(&m_writer);
}

CMessagingSocket::~CMessagingSocket()
{
    m_eventQueue = nullptr;
    m_socket.reset();
    m_outgoing.clear();
    m_writer = nullptr;
    m_reader = nullptr;
    m_connectedObject = nullptr;
}

void CMessagingSocket::CreateClient(CSmartPointer<MessagingSocketIntf>* result, const char* host, unsigned short port,
                                    int domain, int type, int protocol, bool noDelay)
{
    std::unique_ptr<CClientSockets> socket;
    try {
        socket.reset(new CClientSockets(domain, type, protocol, noDelay));
        socket->Connect(host, port);
    } catch (CExceptionBase& failure) {
        failure.PrintDebugTrace();
        socket.reset();
    }
    CSmartPointer<MessagingSocketIntf> made(new CMessagingSocket(socket.release()));
    *result = made->GetNativeSocket() == -1 ? nullptr : made;
}

void CMessagingSocket::CreateWrapper(CSmartPointer<MessagingSocketIntf>* result, int descriptor)
{
    CSmartPointer<MessagingSocketIntf> made(new CMessagingSocket(descriptor == -1 ? nullptr : new CSocketBase(descriptor)));
    *result = made->GetNativeSocket() == -1 ? nullptr : made;
}

CSocketEvent* CMessagingSocket::GetSocketEvent()
{
    return m_socket ? m_socket->GetSocketEvent() : nullptr;
}

int CMessagingSocket::GetNativeSocket()
{
    return m_socket ? m_socket->GetDescriptor() : -1;
}

int CMessagingSocket::ReadMoreData()
{
    // Complete messages are handed on in groups, so that the queue is locked once per group.
    std::vector<CSmartPointer<MessageBufferIntf>>& group = m_readGroup;
    int result = MessageBufferProcessorIntf::PROCESS_WOULD_BLOCK;
    for (size_t read = 0; !m_readHeld && read < READ_TURN;) {
        // Frames already whole in what was read go together; the rest frame by frame.
        const size_t room = std::min(READ_GROUP - group.size(), READ_TURN - read);
        if (const size_t whole = m_reader->TakeWholeFrames(group, room)) {
            // Before the messages are handed on: what their handlers send in reply is no burst.
            m_readSinceWrite.store(true, std::memory_order_relaxed);
            read += whole;
            result = MessageBufferProcessorIntf::PROCESS_PROGRESS;
        } else {
            result = m_reader->Process(m_socket.get());
            if (result != MessageBufferProcessorIntf::PROCESS_PROGRESS)
                break;
            if (m_reader->HasMessageBeenProcessed()) {
                m_readSinceWrite.store(true, std::memory_order_relaxed);
                CSmartPointer<MessageBufferIntf> buffer;
                m_reader->TakeMessageBuffer(&buffer);
                if (buffer)
                    group.push_back(std::move(buffer));
                ++read;
            }
        }
        if (group.size() == READ_GROUP)
            Deliver(group);
        if (m_reader->HasDrainedSocket()) {
            result = MessageBufferProcessorIntf::PROCESS_WOULD_BLOCK;
            break;
        }
    }
    Deliver(group);
    return m_readHeld ? MessageBufferProcessorIntf::PROCESS_WOULD_BLOCK : result;
}

void CMessagingSocket::Deliver(std::vector<CSmartPointer<MessageBufferIntf>>& group)
{
    if (group.empty())
        return;
    CSmartPointer<ConnectedObjectIntf> object(m_connectedObject);
    if (m_eventQueue && object && !m_eventQueue->OnReceivedMessages(object, group.data(), group.size())) {
        // Staged bytes stay in the reader until the lane has room.
        m_readHeld = true;
        if (CSocketEvent* event = GetSocketEvent())
            event->SetReadInterest(false);
    }
    group.clear();
}

void CMessagingSocket::SetIOThread(COutgoingMessageQueueIntf* thread)
{
    std::lock_guard<std::mutex> guard(m_ioThreadLock);
    m_ioThread = thread;
}

void CMessagingSocket::ResumeReading()
{
    std::lock_guard<std::mutex> guard(m_ioThreadLock);
    if (m_ioThread)
        m_ioThread->OnResumeReading(this);
}

int CMessagingSocket::OnReadingResumed()
{
    if (!m_readHeld)
        return MessageBufferProcessorIntf::PROCESS_PROGRESS;
    m_readHeld = false;
    if (CSocketEvent* event = GetSocketEvent())
        event->SetReadInterest(true);
    return ReadMoreData();
}

void CMessagingSocket::QueueOutgoing(MessageBufferIntf* buffer)
{
    std::lock_guard<std::mutex> guard(m_writerLock);
    QueueLocked(buffer);
}

void CMessagingSocket::QueueOutgoing(MessageBufferIntf* const* buffers, size_t count)
{
    std::lock_guard<std::mutex> guard(m_writerLock);
    QueueLocked(buffers, count);
}

void CMessagingSocket::QueueLocked(MessageBufferIntf* buffer)
{
    QueueLocked(&buffer, 1);
}

void CMessagingSocket::QueueLocked(MessageBufferIntf* const* buffers, size_t count)
{
    if (m_closed)
        return;
    const size_t before = m_outgoingBytes;
    for (size_t i = 0; i < count; ++i) {
        if (!buffers[i])
            continue;
        m_outgoing.emplace_back(buffers[i]);
        m_outgoingBytes += buffers[i]->GetBufferSize();
        m_outgoingMessages += CMessageBufferWriter::CountMessages(buffers[i]);
    }
    // The budget once for the run.
    if (m_outgoingBytes != before && !m_outgoingShare.Resize(m_outgoingBytes))
        m_budgetRefused = true;
}

int CMessagingSocket::SendMoreData(MessageBufferIntf* buffer)
{
    size_t messages = 0, bytes = 0;
    int result = MessageBufferProcessorIntf::PROCESS_PROGRESS;
    {
        std::lock_guard<std::mutex> guard(m_writerLock);
        if (m_closed)
            return MessageBufferProcessorIntf::PROCESS_PROGRESS;
        QueueLocked(buffer);
        result = WriteQueued();
        if (result == MessageBufferProcessorIntf::PROCESS_PROGRESS || !IsOutputOverflowing())
            return result;
        messages = m_outgoingMessages;
        bytes = m_outgoingBytes;
    }
    LogError("CMessagingSocket: Connection %d does not take its output (%zu messages, %zu bytes waiting; "
             "%zu bytes buffered in all); shutting it down.",
             GetNativeSocket(), messages, bytes, CBufferBudget::GetUsed());
    CSocketBase::CutOff(GetNativeSocket());
    OnClosed();
    return result;
}

int CMessagingSocket::WriteQueued()
{
    for (;;) {
        if (m_writer->HasMessageBeenProcessed()) {
            m_writer->Reset();
            if (m_outgoing.empty()) {
                // Nothing left to write: a wait must not wake for writability.
                if (CSocketEvent* event = GetSocketEvent())
                    event->SetWriteInterest(false);
                m_budgetRefused = false;
                return MessageBufferProcessorIntf::PROCESS_PROGRESS;
            }
            m_writer->SetMessageBuffer(m_outgoing.front());
            m_outgoingBytes -= m_outgoing.front()->GetBufferSize();
            m_outgoingMessages -= CMessageBufferWriter::CountMessages(m_outgoing.front());
            m_outgoing.pop_front();
        }
        unsigned long taken = 0;
        size_t takenMessages = 0;
        NoteWrite(MonotonicClock::Nanoseconds());
        int result = m_writer->ProcessQueue(m_socket.get(), &m_outgoing, &taken, &takenMessages);
        m_outgoingBytes -= taken;
        m_outgoingMessages -= takenMessages;
        // What the writer took, alone or with others, no longer waits.
        m_outgoingShare.Resize(m_outgoingBytes);
        if (result != MessageBufferProcessorIntf::PROCESS_PROGRESS)
            return result;  // would block: Write has asked for writability
    }
}

bool CMessagingSocket::IsOutputOverflowing() const
{
    if (m_budgetRefused)
        return true;
    return m_outgoingMessages > 1 && (m_outgoingMessages > MAX_OUTPUT_MESSAGES || m_outgoingBytes > MAX_OUTPUT_BYTES);
}

void CMessagingSocket::NoteWrite(uint64_t now)
{
    m_lastWriteNs = now;
    // Before the write itself: the peer's reply may be read while the writing thread is still
    // in the system call (or preempted after it), and must still count as read since.
    m_readSinceWrite.store(false, std::memory_order_release);
}

bool CMessagingSocket::IsBackToBack(uint64_t now) const
{
    return !m_readSinceWrite.load(std::memory_order_relaxed) && now - m_lastWriteNs < BACK_TO_BACK_NS;
}

int CMessagingSocket::SendNowIfIdle(MessageBufferIntf* buffer)
{
    // A write under way (the lock held) or one just made: the message joins the next send.
    std::unique_lock<std::mutex> guard(m_writerLock, std::try_to_lock);
    if (!guard.owns_lock() || !m_socket || m_closed || !m_writer->HasMessageBeenProcessed() || !m_outgoing.empty())
        return NOT_IDLE;
    // One reading for the test and for the note of the write that follows it.
    const uint64_t now = MonotonicClock::Nanoseconds();
    if (IsBackToBack(now))
        return NOT_IDLE;
    if (!buffer || buffer->GetBufferSize() == 0)
        return SENT_NOW;  // an empty message is never put on the wire
    if (buffer->GetBufferSize() > CMessageBufferProcessorBase::MAX_FRAME_LENGTH)
        return NOT_IDLE;  // refused, and logged, by the I/O thread
    m_writer->SetMessageBuffer(buffer);
    m_socket->SetWritesFollowInterest(false);
    NoteWrite(now);
    try {
        m_writer->Process(m_socket.get());
    } catch (CExceptionBase&) {
        // The I/O thread meets the failure again on its next write, and closes the connection.
    }
    m_socket->SetWritesFollowInterest(true);
    if (!m_writer->HasMessageBeenProcessed())
        return LEFT_FOR_IO_THREAD;
    m_writer->Reset();
    return SENT_NOW;
}

void CMessagingSocket::OnClosed()
{
    {
        std::lock_guard<std::mutex> guard(m_writerLock);
        m_closed = true;
        m_outgoing.clear();
        m_outgoingBytes = 0;
        m_outgoingMessages = 0;
        m_outgoingShare.Resize(0);
        if (m_writer)
            m_writer->Reset();
    }
    CSmartPointer<ConnectedObjectIntf> object(std::move(m_connectedObject));
    if (CSocketEvent* event = GetSocketEvent())
        event->StopWaiting();
    if (m_eventQueue && object)
        m_eventQueue->OnDisconnected(object);
}

unsigned char CMessagingSocket::WaitAlone(uint32_t wanted, unsigned long timeoutMs)
{
    CSocketEvent* event = GetSocketEvent();
    tagLINUX_EVENT_HANDLE* handle = event->GetNativeEvent();
    const uint32_t asked = handle->eventMask;
    handle->eventMask = wanted;
    const int reported = CThreadBase::WaitForEvents(&handle, 1, timeoutMs);
    handle->eventMask = asked;
    return reported == 0 ? event->GetEventMask() : 0;
}

bool CMessagingSocket::ReadFully(char* data, unsigned long length, unsigned long timeoutMs)
{
    CSocketEvent* event = GetSocketEvent();
    if (!event || !event->GetNativeEvent())
        return false;
    unsigned long got = 0;
    while (got < length) {
        const unsigned char flags = WaitAlone(POLLIN | POLLPRI | POLLERR | POLLHUP, timeoutMs);
        if (flags == 0 || (flags & (CSocketEvent::ERROR_EVENT | CSocketEvent::CLOSE_EVENT)))
            break;
        if (!(flags & CSocketEvent::READ_EVENT))
            continue;
        const int read = m_socket->Read(data + got, static_cast<int>(length - got));
        if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (read < 0)
            LogError("CMessagingSocket::ReadFully: Error reading from socket.");
        if (read <= 0)
            break;
        got += static_cast<unsigned long>(read);
    }
    return got == length;
}

bool CMessagingSocket::WriteFully(const char* data, unsigned long length, unsigned long timeoutMs)
{
    if (length == 0)
        return true;
    CSocketEvent* event = GetSocketEvent();
    if (!event || !event->GetNativeEvent())
        return false;
    unsigned long written = 0;
    for (;;) {
        const int sent = m_socket->Write(data + written, static_cast<int>(length - written));
        if (sent > 0) {
            written += static_cast<unsigned long>(sent);
            if (written == length)
                return true;
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            LogError("CMessagingSocket::WriteFully: Error writting to socket");
            return false;
        }
        unsigned char flags;
        do {
            flags = WaitAlone(POLLOUT | POLLERR | POLLHUP, timeoutMs);
            if (flags == 0 || (flags & (CSocketEvent::ERROR_EVENT | CSocketEvent::CLOSE_EVENT)))
                return false;
        } while (!(flags & CSocketEvent::WRITE_EVENT));
    }
}
