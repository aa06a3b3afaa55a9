#include "CMessageBufferReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "CErrorLoggerIntf.h"
#include "CMessageBuffer.h"
#include "CSerializer.h"
#include "CSocketBase.h"
#include "CSocketLibException.h"
#include "CSystemException.h"

void CMessageBufferReader::Create(CSmartPointer<CMessageBufferReader>* out)
{
    *out = new CMessageBufferReader;
}

CMessageBufferReader::~CMessageBufferReader()
{
    if (m_chunk)
        m_chunk->Leave();
}

void CMessageBufferReader::Reset()
{
    CMessageBufferProcessorBase::Reset();
    m_frameShare.Resize(0);
}

void CMessageBufferReader::TakeMessageBuffer(CSmartPointer<MessageBufferIntf>* out)
{
    *out = std::move(m_buffer);
    Reset();
}

bool CMessageBufferReader::HasMessageBeenProcessed()
{
    if (m_buffer)
        return m_processed == m_buffer->GetBufferSize() + LENGTH_FIELD_SIZE;
    return m_processed == LENGTH_FIELD_SIZE;
}

int CMessageBufferReader::Process(CSocketBase* socket)
{
    if (HasMessageBeenProcessed())
        return PROCESS_PROGRESS;
    if (m_stagedBegin < m_stagedEnd) {
        TakeStaged();
        return PROCESS_PROGRESS;
    }

    const uint32_t frameLeft = m_buffer ? static_cast<uint32_t>(m_buffer->GetBufferSize()) + LENGTH_FIELD_SIZE - m_processed : 0;
    if (frameLeft >= STAGING_SIZE) {
        char* data = nullptr;
        m_buffer->GetInternalBuffer(&data, nullptr);
        const int result = socket->Read(data + (m_processed - LENGTH_FIELD_SIZE), static_cast<int>(frameLeft));
        if (CheckTransfer(result) != PROCESS_PROGRESS)
            return PROCESS_WOULD_BLOCK;
        m_lastReadShort = static_cast<uint32_t>(result) < frameLeft;
        Advance(static_cast<uint32_t>(result));
        return PROCESS_PROGRESS;
    }

    uint32_t room = 0;
    m_stage = StagingForRead(&room);
    const int result = socket->Read(m_stage, static_cast<int>(room));
    if (CheckTransfer(result) != PROCESS_PROGRESS)
        return PROCESS_WOULD_BLOCK;
    m_lastReadShort = static_cast<uint32_t>(result) < room;
    if (m_chunk)
        m_chunkFilled += static_cast<uint32_t>(result);
    m_stagedBegin = 0;
    m_stagedEnd = static_cast<uint32_t>(result);
    TakeStaged();
    return PROCESS_PROGRESS;
}

size_t CMessageBufferReader::TakeWholeFrames(std::vector<CSmartPointer<MessageBufferIntf>>& out, size_t most)
{
    if (!m_chunk || m_processed != 0)
        return 0;
    size_t taken = 0;
    while (taken < most && m_stagedEnd - m_stagedBegin > LENGTH_FIELD_SIZE) {
        char* cursor = m_stage + m_stagedBegin;
        const uint32_t length = CSerializer::DeserializePrimitive_Int32(&cursor);
        if (length == 0 || length > m_stagedEnd - m_stagedBegin - LENGTH_FIELD_SIZE)
            break;
        MessageBufferIntf* view = m_chunk->MakeView(cursor, length);
        if (!view)
            break;
        out.push_back(CSmartPointer<MessageBufferIntf>::Adopt(view));
        m_stagedBegin += LENGTH_FIELD_SIZE + length;
        ++taken;
    }
    return taken;
}

char* CMessageBufferReader::StagingForRead(uint32_t* room)
{
    static_assert(STAGING_SIZE == CReadChunk::SIZE, "a read is staged in a chunk");
    if (m_chunk) {
        if (!m_chunk->IsShared()) {
            m_chunk->Reuse();
            m_chunkFilled = 0;
        }
        // The rest of a chunk that messages still hold takes the next read, when enough is left.
        if (CReadChunk::SIZE - m_chunkFilled >= MIN_READ) {
            *room = CReadChunk::SIZE - m_chunkFilled;
            return m_chunk->Bytes() + m_chunkFilled;
        }
        m_chunk->Leave();  // its messages hold it
        m_chunk = nullptr;
    }
    *room = STAGING_SIZE;
    try {
        if (m_liveChunks->load(std::memory_order_relaxed) < CReadChunk::LIVE_LIMIT) {
            m_chunk = CReadChunk::Create(m_liveChunks);
            m_chunkFilled = 0;
            return m_chunk->Bytes();
        }
        if (!m_staging)
            m_staging.reset(new char[STAGING_SIZE]);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        throw CSystemException();
    }
    return m_staging.get();
}

void CMessageBufferReader::TakeStaged()
{
    while (m_stagedBegin < m_stagedEnd && !HasMessageBeenProcessed()) {
        const uint32_t staged = m_stagedEnd - m_stagedBegin;
        uint32_t count;
        if (m_processed < LENGTH_FIELD_SIZE) {
            count = std::min(staged, LENGTH_FIELD_SIZE - m_processed);
            std::memcpy(m_lengthField + m_processed, m_stage + m_stagedBegin, count);
        } else {
            char* data = nullptr;
            unsigned long size = 0;
            m_buffer->GetInternalBuffer(&data, &size);
            count = std::min(staged, static_cast<uint32_t>(size) + LENGTH_FIELD_SIZE - m_processed);
            std::memcpy(data + (m_processed - LENGTH_FIELD_SIZE), m_stage + m_stagedBegin, count);
        }
        m_stagedBegin += count;
        Advance(count);
    }
}

void CMessageBufferReader::Advance(uint32_t count)
{
    const bool lengthWasIncomplete = m_processed < LENGTH_FIELD_SIZE;
    m_processed += count;
    if (!lengthWasIncomplete || m_processed < LENGTH_FIELD_SIZE)
        return;
    const uint32_t length = GetLengthField();
    if (length > MAX_FRAME_LENGTH)
        RefuseFrame("CMessageBufferReader::Process", length);
    // A frame whole in the staging area is handed on at once, and its lane takes the budget.
    const bool staged = m_stagedEnd - m_stagedBegin >= length;
    if (staged && length > 0 && m_chunk) {
        if (MessageBufferIntf* view = m_chunk->MakeView(m_stage + m_stagedBegin, length)) {
            m_buffer = CSmartPointer<MessageBufferIntf>::Adopt(view);
            m_stagedBegin += length;
            m_processed += length;
            return;
        }
    }
    if (!staged && !m_frameShare.Resize(length)) {
        LogError("CMessageBufferReader::Process: No room for a frame of %u bytes (%zu of %zu bytes buffered for "
                 "clients); closing the connection.",
                 length, CBufferBudget::GetUsed(), CBufferBudget::GetLimit());
        throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE);
    }
    try {
        CMessageBuffer::Create(&m_buffer, length);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        throw CSystemException();
    }
}
