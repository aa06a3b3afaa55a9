#include "CMessageCommonBase.h"

#include "CMessageBuffer.h"
#include "CSerializer.h"

void CMessageCommonBase::Serialize(CSmartPointer<MessageBufferIntf>* out)
{
    CMessageBuffer::Create(out, GetMessageSize());
    char* data = nullptr;
    (*out)->GetInternalBuffer(&data, nullptr);
    SerializeInto(data);
}

void CMessageCommonBase::SerializeInto(char* data)
{
    SerializeHeader(&data);
    SerializeContent(&data);
}

bool CMessageCommonBase::Deserialize(MessageBufferIntf* buffer)
{
    if (!buffer)
        return false;
    CSmartPointer<MessageBufferIntf> hold(buffer);
    char* cursor = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&cursor, &size);
    if (!cursor || size < GetHeaderSize() || !DeserializeHeader(&cursor))
        return false;
    m_contentEnd = cursor + (size - GetHeaderSize());
    bool read = DeserializeContent(&cursor);
    m_contentEnd = nullptr;
    return read;
}

void CMessageCommonBase::SerializeCommonMessageHeader(char** cursor)
{
    CSerializer::SerializeInt(cursor, GetMessageID());
    CSerializer::SerializeUnsignedByte(cursor, GetMessageType());
}

bool CMessageCommonBase::DeserializeCommonMessageHeader(char** cursor)
{
    int id = CSerializer::DeserializeInt(cursor);
    unsigned char kind = CSerializer::DeserializeUnsignedByte(cursor);
    return id == GetMessageID() && kind == GetMessageType();
}
