#include "CIPC_Client.h"

#include "CRegistrationMessage.h"

void CIPC_Client::Create(CSmartPointer<ConnectedObjectIntf>* out)
{
    *out = new CIPC_Client();
}

void CIPC_Client::OnConnected()
{
    CSmartPointer<MessageIntf> registration;
    CRegistrationMessage::Create(&registration, REGISTRATION_ID);
    TransmitMessage(registration);
}
