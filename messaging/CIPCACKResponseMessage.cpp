#include "CIPCACKResponseMessage.h"

#include "CSerializer.h"

CIPCACKResponseMessage::CIPCACKResponseMessage() : CIPCACKResponseMessage(0, 0) {}

CIPCACKResponseMessage::CIPCACKResponseMessage(unsigned long blockingID, unsigned int code)
    : CBlockingResponseMessageBase(MESSAGE_ID, blockingID), m_code(code)
{
}

void CIPCACKResponseMessage::Create(CSmartPointer<CIPCACKResponseMessage>* out, unsigned long blockingID,
                                    unsigned int code)
{
    *out = new CIPCACKResponseMessage(blockingID, code);
}

unsigned long CIPCACKResponseMessage::GetContentSize()
{
    return CSerializer::GetUnsignedIntSize();
}

void CIPCACKResponseMessage::SerializeContent(char** cursor)
{
    CSerializer::SerializeUnsignedInt(cursor, m_code);
}

bool CIPCACKResponseMessage::DeserializeContent(char** cursor)
{
    if (!CSerializer::CanRead(*cursor, GetContentEnd(), GetContentSize()))
        return false;
    m_code = CSerializer::DeserializeUnsignedInt(cursor);
    return true;
}
