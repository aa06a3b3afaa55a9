#include "CRegistrationMessage.h"

#include "CMessageConstants.h"
#include "CSerializer.h"

CRegistrationMessage::CRegistrationMessage(int registrationID)
    : CAsyncMessageBase(CMessageConstants::REGISTRATION_MESSAGE_ID), m_registrationID(registrationID)
{
}

void CRegistrationMessage::Create(CSmartPointer<MessageIntf>* out, int registrationID)
{
    *out = new CRegistrationMessage(registrationID);
}

unsigned long CRegistrationMessage::GetContentSize()
{
    return CSerializer::GetIntSize();
}

void CRegistrationMessage::SerializeContent(char** cursor)
{
    CSerializer::SerializeInt(cursor, m_registrationID);
}

bool CRegistrationMessage::DeserializeContent(char** cursor)
{
    if (!CSerializer::CanRead(*cursor, GetContentEnd(), GetContentSize()))
        return false;
    m_registrationID = CSerializer::DeserializeInt(cursor);
    return true;
}
