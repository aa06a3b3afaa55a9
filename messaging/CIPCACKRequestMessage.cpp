#include "CIPCACKRequestMessage.h"

#include "CIPCACKResponseMessage.h"

CIPCACKRequestMessage::CIPCACKRequestMessage()
    : CBlockingRequestMessageBase(MESSAGE_ID, CIPCACKResponseMessage::MESSAGE_ID)
{
}

CIPCACKRequestMessage::CIPCACKRequestMessage(UINT message, const int* arguments, int count)
    : CBlockingRequestMessageBase(MESSAGE_ID, CIPCACKResponseMessage::MESSAGE_ID),
      m_content(message, arguments, count)
{
}

void CIPCACKRequestMessage::Create(CSmartPointer<CIPCACKRequestMessage>* out, UINT message, const int* arguments,
                                   int count)
{
    *out = new CIPCACKRequestMessage(message, arguments, count);
}

unsigned long CIPCACKRequestMessage::GetContentSize()
{
    return m_content.GetSize();
}

void CIPCACKRequestMessage::SerializeContent(char** cursor)
{
    m_content.Serialize(cursor);
}

bool CIPCACKRequestMessage::DeserializeContent(char** cursor)
{
    return m_content.Deserialize(cursor, GetContentEnd());
}
