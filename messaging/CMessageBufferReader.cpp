#include "CMessageBufferReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "CErrorLoggerIntf.h"
#include "CMessageBuffer.h"
#include "CSocketBase.h"
#include "CSocketLibException.h"
#include "CSystemException.h"

void CMessageBufferReader::Create(CSmartPointer<CMessageBufferReader>* out)
{
    *out = new CMessageBufferReader;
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

    if (!m_staging)
        m_staging.reset(new char[STAGING_SIZE]);
    const int result = socket->Read(m_staging.get(), static_cast<int>(STAGING_SIZE));
    if (CheckTransfer(result) != PROCESS_PROGRESS)
        return PROCESS_WOULD_BLOCK;
    m_lastReadShort = static_cast<uint32_t>(result) < STAGING_SIZE;
    m_stagedBegin = 0;
    m_stagedEnd = static_cast<uint32_t>(result);
    TakeStaged();
    return PROCESS_PROGRESS;
}

void CMessageBufferReader::TakeStaged()
{
    while (m_stagedBegin < m_stagedEnd && !HasMessageBeenProcessed()) {
        const uint32_t staged = m_stagedEnd - m_stagedBegin;
        uint32_t count;
        if (m_processed < LENGTH_FIELD_SIZE) {
            count = std::min(staged, LENGTH_FIELD_SIZE - m_processed);
            std::memcpy(m_lengthField + m_processed, m_staging.get() + m_stagedBegin, count);
        } else {
            char* data = nullptr;
            unsigned long size = 0;
            m_buffer->GetInternalBuffer(&data, &size);
            count = std::min(staged, static_cast<uint32_t>(size) + LENGTH_FIELD_SIZE - m_processed);
            std::memcpy(data + (m_processed - LENGTH_FIELD_SIZE), m_staging.get() + m_stagedBegin, count);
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
