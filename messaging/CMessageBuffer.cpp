#include "CMessageBuffer.h"

CMessageBuffer::CMessageBuffer(unsigned long size, char* data)
{
    if (size == 0)
        return;
    m_size = size;
    m_data = data ? data : size <= INLINE_SIZE ? m_inline : new char[size];
}

CMessageBuffer::~CMessageBuffer()
{
    ClearBuffer();
}

void CMessageBuffer::Create(CSmartPointer<MessageBufferIntf>* out, unsigned long size, char* data)
{
    *out = new CMessageBuffer(size, data);
}

void CMessageBuffer::SetInternalBuffer(char* data, unsigned long size)
{
    m_data = data;
    m_size = size;
}

void CMessageBuffer::GetInternalBuffer(char** data, unsigned long* size)
{
    if (data)
        *data = m_data;
    if (size)
        *size = m_size;
}

void CMessageBuffer::ClearBuffer()
{
    if (m_data != m_inline)
        delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}
