#include "CIPCMessage.h"

CIPCMessage::CIPCMessage() : CAsyncMessageBase(MESSAGE_ID) {}

CIPCMessage::CIPCMessage(UINT message, const int* arguments, int count)
    : CAsyncMessageBase(MESSAGE_ID), m_content(message, arguments, count)
{
}

void CIPCMessage::Create(CSmartPointer<CIPCMessage>* out, UINT message, const int* arguments, int count)
{
    *out = new CIPCMessage(message, arguments, count);
}

unsigned long CIPCMessage::GetContentSize()
{
    return m_content.GetSize();
}

void CIPCMessage::SerializeContent(char** cursor)
{
    m_content.Serialize(cursor);
}

bool CIPCMessage::DeserializeContent(char** cursor)
{
    return m_content.Deserialize(cursor, GetContentEnd());
}
