#include "CZBSDKClientObject.h"

#include "CErrorLoggerIntf.h"
#include "CRegistrationMessage.h"
#include "CZBSDKInternal.h"
#include "MessagingSocketIntf.h"

void CZBSDKClientObject::Create(CSmartPointer<CZBSDKClientObject>* out, CZBSDKInternal* core, int clientVersion,
                                const CPeerUserLookup& peerUsers)
{
    *out = new CZBSDKClientObject(core, clientVersion, peerUsers);
}

CZBSDKClientObject::CZBSDKClientObject(CZBSDKInternal* core, int clientVersion, const CPeerUserLookup& peerUsers)
    : m_core(core), m_registrationId(clientVersion), m_peerUsers(peerUsers)
{
}

void CZBSDKClientObject::OnConnected()
{
    CSmartPointer<MessagingSocketIntf> socket;
    GetSocket(&socket);
    long user = -1;
    m_refused = !socket || !m_peerUsers.IsPeerAllowed(socket->GetNativeSocket(), &user);
    if (m_refused) {
        LogError("CZBSDKClientObject::OnConnected: Service runs as another user (%ld); not registering.", user);
        return;
    }
    CSmartPointer<MessageIntf> registration;
    CRegistrationMessage::Create(&registration, m_registrationId);
    TransmitMessage(registration);
}

void CZBSDKClientObject::OnMessageReceived(MessageBufferIntf* buffer)
{
    CCriticalSectionProtectScope guard(&m_coreLock);
    if (m_core && !m_refused)
        m_core->OnMessageReceived(buffer);
}

void CZBSDKClientObject::OnDisconnected()
{
    CCriticalSectionProtectScope guard(&m_coreLock);
    if (m_core && !m_refused)
        m_core->OnDisconnected();
}

void CZBSDKClientObject::DisconnectFromZBSDKInternal()
{
    CCriticalSectionProtectScope guard(&m_coreLock);
    m_core = nullptr;
}
