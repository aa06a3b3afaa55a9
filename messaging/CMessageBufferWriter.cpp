#include "CMessageBufferWriter.h"

#include <sys/uio.h>

#include <algorithm>
#include <cstring>

#include "COutgoingFrames.h"
#include "CSocketBase.h"

namespace {

constexpr size_t kMaxFollowers = CMessageBufferWriter::MAX_FOLLOWERS;

unsigned long SizeOf(MessageBufferIntf* buffer)
{
    return buffer ? buffer->GetBufferSize() : 0;
}

bool IsFrameBlock(const MessageBufferIntf* buffer)
{
    return buffer && buffer->IsFrameBlock();
}

}  // namespace

void CMessageBufferWriter::Create(CSmartPointer<CMessageBufferWriter>* out)
{
    *out = new CMessageBufferWriter;
}

void CMessageBufferWriter::SetMessageBuffer(MessageBufferIntf* buffer)
{
    Reset();
    m_buffer = buffer;
    m_framed = IsFrameBlock(buffer);
    SetLengthField(m_framed ? 0 : static_cast<uint32_t>(SizeOf(buffer)));
}

size_t CMessageBufferWriter::CountMessages(MessageBufferIntf* buffer)
{
    if (SizeOf(buffer) == 0)
        return 0;
    return IsFrameBlock(buffer) ? static_cast<COutgoingFrames*>(buffer)->GetFrameCount() : 1;
}

bool CMessageBufferWriter::HasMessageBeenProcessed()
{
    const unsigned long size = SizeOf(m_buffer);
    if (size == 0)
        return m_processed == 0;
    return m_processed == size + (m_framed ? 0 : LENGTH_FIELD_SIZE);
}

int CMessageBufferWriter::Process(CSocketBase* socket)
{
    return ProcessQueue(socket, nullptr);
}

int CMessageBufferWriter::ProcessQueue(CSocketBase* socket, std::deque<CSmartPointer<MessageBufferIntf>>* queue,
                                       unsigned long* taken, size_t* takenMessages)
{
    if (taken)
        *taken = 0;
    if (takenMessages)
        *takenMessages = 0;
    if (HasMessageBeenProcessed())
        return PROCESS_PROGRESS;
    char* data = nullptr;
    unsigned long size = 0;
    m_buffer->GetInternalBuffer(&data, &size);
    if (!m_framed && size > MAX_FRAME_LENGTH)
        RefuseFrame("CMessageBufferWriter::Process", size);

    // The rest of the current frame.
    iovec parts[2 + 2 * kMaxFollowers];
    int count = 0;
    size_t budget = MAX_WRITE_SLICE;
    unsigned long offset = 0;
    if (m_framed) {
        offset = m_processed;
    } else if (m_processed < LENGTH_FIELD_SIZE) {
        const size_t headLeft = LENGTH_FIELD_SIZE - m_processed;
        parts[count++] = {m_lengthField + m_processed, headLeft};
        budget -= headLeft;
    } else {
        offset = m_processed - LENGTH_FIELD_SIZE;
    }
    const size_t currentBody = std::min<size_t>(size - offset, budget);
    parts[count++] = {data + offset, currentBody};
    budget -= currentBody;
    const size_t currentLeft = size + (m_framed ? 0 : LENGTH_FIELD_SIZE) - m_processed;

    // Whole frames and blocks that follow, while they fit; small frames are copied together into
    // one piece.
    unsigned char heads[kMaxFollowers][LENGTH_FIELD_SIZE];
    bool blocks[kMaxFollowers];
    size_t followers = 0;
    const size_t queued = queue ? queue->size() : 0;
    if (queued && !m_gathered)
        m_gathered.reset(new char[kMaxFollowers * (LENGTH_FIELD_SIZE + SMALL_FRAME)]);
    char* gathered = m_gathered.get();
    int gatheredPart = -1;  // the piece being gathered into, when it is the last one
    for (; followers < kMaxFollowers && followers < queued; ++followers) {
        MessageBufferIntf* next = (*queue)[followers];
        const unsigned long nextSize = SizeOf(next);
        blocks[followers] = IsFrameBlock(next);
        const size_t wire = blocks[followers] ? nextSize : nextSize + LENGTH_FIELD_SIZE;
        if (nextSize == 0 || wire > budget)
            break;
        char* nextData = nullptr;
        next->GetInternalBuffer(&nextData, nullptr);
        budget -= wire;
        if (blocks[followers]) {
            parts[count++] = {nextData, nextSize};
            continue;
        }
        if (nextSize <= SMALL_FRAME) {
            if (gatheredPart != count - 1) {
                gatheredPart = count;
                parts[count++] = {gathered, 0};
            }
            EncodeLength(static_cast<uint32_t>(nextSize), reinterpret_cast<unsigned char*>(gathered));
            std::memcpy(gathered + LENGTH_FIELD_SIZE, nextData, nextSize);
            gathered += LENGTH_FIELD_SIZE + nextSize;
            parts[gatheredPart].iov_len += LENGTH_FIELD_SIZE + nextSize;
            continue;
        }
        EncodeLength(static_cast<uint32_t>(nextSize), heads[followers]);
        parts[count++] = {heads[followers], LENGTH_FIELD_SIZE};
        parts[count++] = {nextData, nextSize};
    }

    const int result = socket->WriteParts(parts, count);
    if (CheckTransfer(result) != PROCESS_PROGRESS)
        return PROCESS_WOULD_BLOCK;

    // Account for what went: the current frame first, then the followers in order.
    size_t sent = static_cast<size_t>(result);
    if (sent < currentLeft) {
        m_processed += static_cast<uint32_t>(sent);
        return PROCESS_PROGRESS;
    }
    m_processed += static_cast<uint32_t>(currentLeft);
    sent -= currentLeft;
    for (size_t i = 0; i < followers && sent > 0; ++i) {
        const unsigned long nextSize = SizeOf(queue->front());
        const size_t frame = blocks[i] ? nextSize : nextSize + LENGTH_FIELD_SIZE;
        if (taken)
            *taken += nextSize;
        if (takenMessages)
            *takenMessages += blocks[i] ? static_cast<COutgoingFrames&>(*queue->front()).GetFrameCount() : 1;
        if (sent < frame) {
            SetMessageBuffer(queue->front());
            m_processed = static_cast<uint32_t>(sent);
            queue->pop_front();
            return PROCESS_PROGRESS;
        }
        sent -= frame;
        queue->pop_front();
    }
    return PROCESS_PROGRESS;
}
