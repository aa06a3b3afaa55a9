#include "CMessageBufferWriter.h"

#include <sys/uio.h>

#include <algorithm>

#include "CSocketBase.h"

void CMessageBufferWriter::Create(CSmartPointer<MessageBufferProcessorIntf>* out)
{
    *out = new CMessageBufferWriter;
}

void CMessageBufferWriter::SetMessageBuffer(MessageBufferIntf* buffer)
{
    Reset();
    m_buffer = buffer;
    uint32_t size = buffer ? static_cast<uint32_t>(buffer->GetBufferSize()) : 0;
    m_lengthField[0] = static_cast<unsigned char>(size >> 24);
    m_lengthField[1] = static_cast<unsigned char>(size >> 16);
    m_lengthField[2] = static_cast<unsigned char>(size >> 8);
    m_lengthField[3] = static_cast<unsigned char>(size);
}

bool CMessageBufferWriter::HasMessageBeenProcessed()
{
    unsigned long size = m_buffer ? m_buffer->GetBufferSize() : 0;
    if (size == 0)
        return m_processed == 0;
    return m_processed == size + LENGTH_FIELD_SIZE;
}

int CMessageBufferWriter::Process(CSocketBase* socket)
{
    if (HasMessageBeenProcessed())
        return PROCESS_PROGRESS;
    char* data = nullptr;
    unsigned long size = 0;
    m_buffer->GetInternalBuffer(&data, &size);
    if (size > MAX_FRAME_LENGTH)
        RefuseFrame("CMessageBufferWriter::Process", size);

    iovec parts[2];
    int count = 0;
    size_t budget = MAX_WRITE_SLICE;
    unsigned long offset = 0;
    if (m_processed < LENGTH_FIELD_SIZE) {
        size_t headLeft = LENGTH_FIELD_SIZE - m_processed;
        parts[count++] = {m_lengthField + m_processed, headLeft};
        budget -= headLeft;
    } else {
        offset = m_processed - LENGTH_FIELD_SIZE;
    }
    parts[count++] = {data + offset, std::min<size_t>(size - offset, budget)};
    return AccountTransfer(socket->WriteParts(parts, count));
}
