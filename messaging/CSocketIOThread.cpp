#include "CSocketIOThread.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "CErrorLoggerIntf.h"
#include "CExceptionBase.h"
#include "CMessageBuffer.h"
#include "CSocketEvent.h"
#include "MessageBufferProcessorIntf.h"

namespace {

// The I/O thread the calling thread is, if any.
thread_local CSocketIOThread* tl_servingThread = nullptr;

// Runs one transfer step of a socket; when it fails, reports the socket closed. A failed system
// call is logged with its cause (once: a closed socket takes no more output); the framework's
// own failures are the peer's end, which is normal, or a refusal logged where it was made.
// Whether the step succeeded.
template <typename Step>
bool TransferOrClose(MessagingSocketIntf* socket, Step step)
{
    try {
        step();
        return true;
    } catch (CExceptionBase& failure) {
        if (failure.GetExceptionType() == EXCEPTION_TYPE_SYSTEM)
            LogError("CSocketIOThread: Connection %d closed: %s (error %d).", socket->GetNativeSocket(),
                     failure.GetErrorDescriptionA(), failure.GetErrorCode());
        socket->OnClosed();
        return false;
    }
}

}  // namespace

CSocketIOThread::CSocketIOThread()
{
    SetThreadName("msg-socket-io");
}

CSocketIOThread::~CSocketIOThread()
{
    Stop();
    Join();
    {
        CCriticalSectionProtectScope guard(&m_socketListLock);
        for (CSmartPointer<MessagingSocketIntf>& socket : m_sockets) {
            socket->SetIOThread(nullptr);
            socket->OnClosed();
        }
        m_sockets.clear();
    }
    CCriticalSectionProtectScope guard(&m_sendQueueLock);
    for (CSendQueueItem& item : m_sendQueue) {
        CloseIfFrames(item.GetBuffer());
        item.GetSocket()->m_queuedInIOThread.fetch_sub(1, std::memory_order_relaxed);
    }
    m_sendQueue.clear();
    m_tailSocket.store(nullptr, std::memory_order_relaxed);
    m_resumes.clear();
}

bool CSocketIOThread::AddSocket(MessagingSocketIntf* socket)
{
    CCriticalSectionProtectScope guard(&m_socketListLock);
    if (!socket || m_abandoned || m_sockets.size() >= static_cast<size_t>(MAX_SOCKETS))
        return false;
    m_sockets.emplace_back(socket);
    socket->SetIOThread(this);
    m_socketListEvent.Set();
    return true;
}

bool CSocketIOThread::RemoveSocket(MessagingSocketIntf* socket)
{
    CCriticalSectionProtectScope guard(&m_socketListLock);
    auto found = std::find(m_sockets.begin(), m_sockets.end(), socket);
    if (found == m_sockets.end())
        return false;
    RemoveSendQueueItemsForSocket(*found);
    (*found)->SetIOThread(nullptr);
    m_sockets.erase(found);
    m_socketListEvent.Set();
    return true;
}

void CSocketIOThread::RemoveSendQueueItemsForSocket(CSmartPointer<MessagingSocketIntf>& socket)
{
    CCriticalSectionProtectScope guard(&m_sendQueueLock);
    MessagingSocketIntf* target = socket;
    // Its senders append no more to a block that is dropped. Before the removal: the items it
    // leaves past the kept ones are not all the dropped ones.
    for (const CSendQueueItem& item : m_sendQueue)
        if (item.GetSocket() == target)
            CloseIfFrames(item.GetBuffer());
    const auto kept = std::remove_if(m_sendQueue.begin(), m_sendQueue.end(),
                                     [target](const CSendQueueItem& item) { return item.GetSocket() == target; });
    if (target)
        target->m_queuedInIOThread.fetch_sub(static_cast<int>(m_sendQueue.end() - kept), std::memory_order_release);
    m_sendQueue.erase(kept, m_sendQueue.end());
    m_tailSocket.store(m_sendQueue.empty() ? nullptr : m_sendQueue.back().GetSocket(), std::memory_order_relaxed);
    m_resumes.erase(std::remove(m_resumes.begin(), m_resumes.end(), socket), m_resumes.end());
    if (IsSendQueueEmpty())
        m_sendQueueEvent.Reset();
}

bool CSocketIOThread::IsContained(MessagingSocketIntf* socket)
{
    CCriticalSectionProtectScope guard(&m_socketListLock);
    CSmartPointer<MessagingSocketIntf> held(socket);
    return IsSocketInList(held);
}

bool CSocketIOThread::IsSocketInList(CSmartPointer<MessagingSocketIntf>& socket)
{
    return std::find(m_sockets.begin(), m_sockets.end(), socket) != m_sockets.end();
}

int CSocketIOThread::GetNumberOfSockets()
{
    CCriticalSectionProtectScope guard(&m_socketListLock);
    return static_cast<int>(m_sockets.size());
}

void CSocketIOThread::OnSendMessage(MessagingSocketIntf* socket, MessageIntf* message)
{
    if (!socket || !message)
        return;
    // Behind output queued here a small message cannot leave at once: its bytes go straight into
    // the queue's block of frames.
    const unsigned long size = message->GetMessageSize();
    if (size > 0 && size <= COutgoingFrames::SMALL_MESSAGE &&
        (tl_servingThread == this || !IsRunning() || socket->m_queuedInIOThread.load(std::memory_order_acquire) > 0)) {
        char bytes[COutgoingFrames::SMALL_MESSAGE];
        message->SerializeInto(bytes);
        Enqueue(socket, nullptr, bytes, size);
        return;
    }
    CSmartPointer<MessageBufferIntf> buffer;
    message->Serialize(&buffer);
    OnSendBuffer(socket, buffer);
}

void CSocketIOThread::OnSendBuffer(MessagingSocketIntf* socket, MessageBufferIntf* buffer)
{
    if (!socket || !buffer)
        return;
    if (tl_servingThread != this && IsRunning() && SendDirectly(socket, buffer))
        return;
    Enqueue(socket, buffer);
}

bool CSocketIOThread::SendDirectly(MessagingSocketIntf* socket, MessageBufferIntf* buffer)
{
    // Whatever is queued for the socket goes first. Other sockets' queued output does not hold
    // this one up.
    if (socket->m_queuedInIOThread.load(std::memory_order_acquire) > 0)
        return false;
    switch (socket->SendNowIfIdle(buffer)) {
    case MessagingSocketIntf::SENT_NOW:
        return true;
    case MessagingSocketIntf::LEFT_FOR_IO_THREAD:
        Enqueue(socket, nullptr);  // an item without a buffer: the thread writes the rest
        return true;
    default:
        return false;
    }
}

void CSocketIOThread::Enqueue(MessagingSocketIntf* socket, MessageBufferIntf* buffer)
{
    const unsigned long size = buffer ? buffer->GetBufferSize() : 0;
    if (size == 0 || size > COutgoingFrames::SMALL_MESSAGE) {
        Enqueue(socket, buffer, nullptr, 0);
        return;
    }
    char* bytes = nullptr;
    buffer->GetInternalBuffer(&bytes, nullptr);
    Enqueue(socket, buffer, bytes, size);
}

void CSocketIOThread::Enqueue(MessagingSocketIntf* socket, MessageBufferIntf* buffer, const char* bytes,
                              unsigned long size)
{
    std::lock_guard<std::mutex> senders(socket->m_sendersLock);
    if (bytes && AppendToOpenFrames(socket, bytes, size))
        return;
    bool wake;
    {
        CBriefWaitScope guard(&m_sendQueueLock);
        // Else the event is set already, or the thread looks at the queue before it waits.
        wake = IsSendQueueEmpty() && !m_lookingAgain;
        if (COutgoingFrames* frames = bytes ? FramesToJoinLocked(socket, size) : nullptr) {
            std::memcpy(frames->NextFrame(size), bytes, size);
            frames->Commit(size);  // the block is not closed: the thread has not taken it
        } else {
            m_sendQueue.emplace_back(socket, buffer || !bytes ? CSmartPointer<MessageBufferIntf>(buffer)
                                                              : CopyOfMessage(bytes, size));
            socket->m_queuedInIOThread.fetch_add(1, std::memory_order_relaxed);
            socket->m_openFrames = nullptr;
        }
        m_tailSocket.store(socket, std::memory_order_relaxed);
        if (tl_servingThread == this) {
            m_ownSendsPending = true;
            return;
        }
    }
    // Outside the lock, so that the woken thread does not wait for it. At worst the thread has
    // sent the message already and wakes once for nothing.
    if (wake)
        m_sendQueueEvent.Set();
}

bool CSocketIOThread::AppendToOpenFrames(MessagingSocketIntf* socket, const char* bytes, unsigned long size)
{
    // Another socket's item after the block: the message starts a run of its own (see
    // FramesToJoinLocked). A stale look at the queue's end only lets the block take a message
    // that is still behind the socket's earlier ones.
    MessageBufferIntf* open = socket->m_openFrames;
    if (!open || m_tailSocket.load(std::memory_order_relaxed) != socket)
        return false;
    COutgoingFrames* frames = static_cast<COutgoingFrames*>(open);
    if (!frames->HasRoom(size))
        return false;
    std::memcpy(frames->NextFrame(size), bytes, size);
    return frames->Commit(size);  // false once the thread has taken the block
}

COutgoingFrames* CSocketIOThread::FramesToJoinLocked(MessagingSocketIntf* socket, unsigned long size)
{
    // The first message of a run keeps a buffer of its own size: a block for it alone would hold
    // a hundred times its bytes while it waits (messages to many sockets in turn, a slow peer).
    if (m_sendQueue.empty() || m_sendQueue.back().GetSocket() != socket)
        return nullptr;
    // The socket's open block is its last item, here the queue's last: not taken, so not closed.
    COutgoingFrames* open = static_cast<COutgoingFrames*>(static_cast<MessageBufferIntf*>(socket->m_openFrames));
    if (open && open->HasRoom(size))
        return open;
    // The run's first block is small: a run of two or three does not hold a whole block.
    CSmartPointer<COutgoingFrames> frames(new COutgoingFrames(open == nullptr));
    m_sendQueue.emplace_back(socket, frames);
    socket->m_queuedInIOThread.fetch_add(1, std::memory_order_relaxed);
    socket->m_openFrames = static_cast<COutgoingFrames*>(frames);
    return frames;
}

void CSocketIOThread::CloseIfFrames(MessageBufferIntf* buffer)
{
    if (buffer && buffer->IsFrameBlock())
        static_cast<COutgoingFrames*>(buffer)->Close();
}

CSmartPointer<MessageBufferIntf> CSocketIOThread::CopyOfMessage(const char* bytes, unsigned long size)
{
    CSmartPointer<MessageBufferIntf> copy;
    CMessageBuffer::Create(&copy, size);
    char* data = nullptr;
    copy->GetInternalBuffer(&data, nullptr);
    std::memcpy(data, bytes, size);
    return copy;
}

void CSocketIOThread::OnResumeReading(MessagingSocketIntf* socket)
{
    if (!socket)
        return;
    bool wake;
    {
        CCriticalSectionProtectScope guard(&m_sendQueueLock);
        wake = IsSendQueueEmpty() && !m_lookingAgain;
        m_resumes.emplace_back(socket);
        if (tl_servingThread == this) {
            m_ownSendsPending = true;
            return;
        }
    }
    if (wake)
        m_sendQueueEvent.Set();
}

int CSocketIOThread::Run()
{
    WaitTable table;
    table.handles[0] = GetStopEvent().GetNativeEvent();
    table.handles[1] = m_socketListEvent.GetNativeEvent();
    table.handles[2] = m_sendQueueEvent.GetNativeEvent();
    table.inUse = 3;
    int failures = 0;
    tl_servingThread = this;
    for (;;) {
        if (m_ownSendsPending)
            SendQueuedMessages();
        // A socket removed meanwhile is not read again.
        if (!m_readAgain.empty() && m_socketListEvent.IsSet())
            RebuildWaitTable(table);
        ReadAgain();
        // More came while the thread sent: a moment more lets the rest of the run gather. The
        // sockets and the stop event are still looked at after each such send, so that a stream
        // without pause does not keep the thread from them.
        const bool gathered = !SettleBeforeWait();
        if (gathered) {
            LookBriefly(GATHER_NS, [] { return false; });
            SendQueuedMessages();
        }
        const bool busy = gathered || !m_readAgain.empty();
        const int position = WaitForEvents(table.handles, table.inUse, busy ? 0 : WAIT_INFINITE);
        if (position == WAIT_TIMEOUT_RESULT && busy)
            continue;
        if (position < 0 || position > 63) {
            if (position < 0)
                LogError("CSocketIOThread::Run(): Timed out or an error occured in CThreadBase::WaitForEvents "
                         "(error %d).  Stopping thread.",
                         position);
            else
                LogError("CSocketIOThread::Run(): Event number out of range (event %d).  Stopping thread.\n", position);
            if (++failures >= MAX_WAIT_FAILURES) {
                AbandonSockets();
                break;
            }
            continue;
        }
        failures = 0;
        if (position == 0)
            break;
        if (position == 1)
            RebuildWaitTable(table);
        else if (position == 2)
            SendQueuedMessages();
        else
            ServeSocket(table.sockets[position - 3]);
    }
    tl_servingThread = nullptr;
    return 0;
}

bool CSocketIOThread::SettleBeforeWait()
{
    if (!m_lookingAgain)
        return true;
    CCriticalSectionProtectScope guard(&m_sendQueueLock);
    if (!IsSendQueueEmpty())
        return false;
    m_lookingAgain = false;
    return true;
}

void CSocketIOThread::RebuildWaitTable(WaitTable& table)
{
    CCriticalSectionProtectScope guard(&m_socketListLock);
    const size_t count = m_sockets.size();
    for (size_t i = 0; i < static_cast<size_t>(MAX_SOCKETS); ++i) {
        table.sockets[i] = i < count ? m_sockets[i] : CSmartPointer<MessagingSocketIntf>();
        CSocketEvent* event = i < count ? m_sockets[i]->GetSocketEvent() : nullptr;
        table.handles[3 + i] = event ? event->GetNativeEvent() : nullptr;
    }
    m_socketListEvent.Reset();
    table.inUse = 3 + count;
    // A removed socket is read no more.
    const auto gone = [&table](MessagingSocketIntf* socket) {
        return std::find(table.sockets, table.sockets + MAX_SOCKETS, socket) == table.sockets + MAX_SOCKETS;
    };
    m_readAgain.erase(std::remove_if(m_readAgain.begin(), m_readAgain.end(), gone), m_readAgain.end());
}

void CSocketIOThread::SendQueuedMessages()
{
    CCriticalSectionProtectScope listGuard(&m_socketListLock);
    {
        CCriticalSectionProtectScope queueGuard(&m_sendQueueLock);
        m_sendBatch.swap(m_sendQueue);
        m_tailSocket.store(nullptr, std::memory_order_relaxed);
        m_lookingAgain = true;
        m_resumeBatch.swap(m_resumes);
        m_sendQueueEvent.Reset();
        m_ownSendsPending = false;
    }
    // Every socket gets all its messages of the batch first, a run of them at a time, and then
    // writes them together. An item stops counting as queued here only once it is in its socket,
    // so a sender that finds nothing queued here finds it there (SendDirectly). The socket-list
    // lock keeps the sockets from being removed meanwhile.
    for (size_t first = 0; first < m_sendBatch.size();) {
        MessagingSocketIntf* socket = m_sendBatch[first].GetSocket();
        size_t end = first;
        for (; end < m_sendBatch.size() && m_sendBatch[end].GetSocket() == socket; ++end) {
            // A block takes no more frames once it is the thread's: its size is final.
            CloseIfFrames(m_sendBatch[end].GetBuffer());
            m_runBuffers.push_back(m_sendBatch[end].GetBuffer());
        }
        socket->QueueOutgoing(m_runBuffers.data(), m_runBuffers.size());
        socket->m_queuedInIOThread.fetch_sub(static_cast<int>(end - first), std::memory_order_release);
        m_runBuffers.clear();
        if (std::find(m_sendTargets.begin(), m_sendTargets.end(), socket) == m_sendTargets.end())
            m_sendTargets.push_back(socket);
        first = end;
    }
    for (MessagingSocketIntf* socket : m_sendTargets)
        TransferOrClose(socket, [socket] { socket->SendMoreData(nullptr); });
    m_sendTargets.clear();
    m_sendBatch.clear();
    for (MessagingSocketIntf* socket : m_resumeBatch)
        ReadTurn(socket, [socket] { return socket->OnReadingResumed(); });
    m_resumeBatch.clear();
}

template <typename Turn>
bool CSocketIOThread::ReadTurn(MessagingSocketIntf* socket, Turn turn)
{
    int result = MessageBufferProcessorIntf::PROCESS_WOULD_BLOCK;
    const bool open = TransferOrClose(socket, [&result, &turn] { result = turn(); });
    const auto listed = std::find(m_readAgain.begin(), m_readAgain.end(), socket);
    const bool again = open && result == MessageBufferProcessorIntf::PROCESS_PROGRESS;
    if (again && listed == m_readAgain.end())
        m_readAgain.push_back(socket);
    else if (!again && listed != m_readAgain.end())
        m_readAgain.erase(listed);
    return open;
}

void CSocketIOThread::ReadAgain()
{
    // Each socket once, in the order they came: those that still have more come back behind.
    m_readAgainBatch.swap(m_readAgain);
    for (MessagingSocketIntf* socket : m_readAgainBatch)
        ReadTurn(socket, [socket] { return socket->ReadMoreData(); });
    m_readAgainBatch.clear();
}

void CSocketIOThread::ServeSocket(MessagingSocketIntf* socket)
{
    const unsigned char flags = socket->GetSocketEvent()->GetEventMask();
    if (flags & (CSocketEvent::ERROR_EVENT | CSocketEvent::CLOSE_EVENT)) {
        m_readAgain.erase(std::remove(m_readAgain.begin(), m_readAgain.end(), socket), m_readAgain.end());
        socket->OnClosed();
        return;
    }
    if ((flags & CSocketEvent::READ_EVENT) && !ReadTurn(socket, [socket] { return socket->ReadMoreData(); }))
        return;
    if (flags & CSocketEvent::WRITE_EVENT)
        TransferOrClose(socket, [socket] { socket->SendMoreData(nullptr); });
}

void CSocketIOThread::AbandonSockets()
{
    CCriticalSectionProtectScope guard(&m_socketListLock);
    m_abandoned = true;
    for (CSmartPointer<MessagingSocketIntf>& socket : m_sockets) {
        if (socket->GetNativeSocket() != -1)
            shutdown(socket->GetNativeSocket(), SHUT_RDWR);
        socket->OnClosed();
    }
}
