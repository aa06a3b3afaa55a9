#include "CBlockingMessageCommonBase.h"

#include "CSerializer.h"

unsigned long CBlockingMessageCommonBase::GetHeaderSize()
{
    return GetCommonMessageHeaderSize() + CSerializer::GetUnsignedLongSize();
}

void CBlockingMessageCommonBase::SerializeHeader(char** cursor)
{
    SerializeCommonMessageHeader(cursor);
    CSerializer::SerializeUnsignedLong(cursor, m_blockingID);
}

bool CBlockingMessageCommonBase::DeserializeHeader(char** cursor)
{
    if (!DeserializeCommonMessageHeader(cursor))
        return false;
    m_blockingID = CSerializer::DeserializeUnsignedLong(cursor);
    return true;
}
