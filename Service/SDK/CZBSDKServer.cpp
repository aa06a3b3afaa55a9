#include "CZBSDKServer.h"

#include <algorithm>

#include "CBoardSettingsMessage.h"
#include "CConnectionManager.h"
#include "CSocketBase.h"
#include "CZBSDKServerObject.h"
#include "ZBSDKGUID.h"

CZBSDKServer::CZBSDKServer() : CServerBase(ZBSDKGUID), m_link(std::make_shared<CZBSDKServerLink>(this)) {}

CZBSDKServer::~CZBSDKServer()
{
    StopServer();
}

void CZBSDKServer::StartServer()
{
    if (!m_manager)
        m_manager = JoinSharedConnectionManager();
    // No fixed port on this platform: the system chooses it and discovery tells the clients.
    m_manager->RegisterServer(this, true, 0, CSocketBase::LOCALHOST_ADDRESS, true, true);
    m_registered = true;
}

unsigned short CZBSDKServer::GetServerPort()
{
    return m_registered ? m_manager->GetServerPort(GetHandshakeString()) : 0;
}

void CZBSDKServer::OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* stub)
{
    CCriticalSectionProtectScope guard(&m_stubLock);
    CSmartPointer<CZBSDKServerObject> made;
    CZBSDKServerObject::Create(&made, m_nextClientId++, registrationId, this);
    if (!made)
        return;
    m_stubs.push_back(made);
    ForgetListed();
    *stub = made.operator CZBSDKServerObject*();
}

void CZBSDKServer::SendToID(MessageIntf* message, int clientId)
{
    SendWhere(message, [clientId](const CZBSDKServerObject& stub) { return stub.GetClientId() == clientId; });
}

void CZBSDKServer::SendToIDs(MessageIntf* message, const std::vector<int>& clientIds)
{
    if (clientIds.empty())
        return;
    SendChosen(message, [this, &clientIds]() -> const std::vector<CSmartPointer<CZBSDKServerObject>>& {
        ChooseListed(clientIds);
        return m_listedStubs;
    });
}

void CZBSDKServer::ChooseListed(const std::vector<int>& clientIds)
{
    // The same list as last time, with the same stubs: its choice stands.
    if (m_listedStubsValid && clientIds == m_listedIds)
        return;
    m_listedIds = clientIds;
    m_sortedIds.assign(clientIds.begin(), clientIds.end());
    std::sort(m_sortedIds.begin(), m_sortedIds.end());
    m_listedStubs.clear();
    for (const CSmartPointer<CZBSDKServerObject>& stub : m_stubs)
        if (std::binary_search(m_sortedIds.begin(), m_sortedIds.end(), stub->GetClientId()))
            m_listedStubs.push_back(stub);
    m_listedStubsValid = true;
}

void CZBSDKServer::ForgetListed()
{
    m_listedStubs.clear();
    m_listedStubsValid = false;
}

void CZBSDKServer::BroadCast(MessageIntf* message)
{
    SendWhere(message, [](const CZBSDKServerObject&) { return true; });
}

void CZBSDKServer::BroadCast(MessageIntf* message, int clientVersion)
{
    SendWhere(message,
              [clientVersion](const CZBSDKServerObject& stub) { return stub.GetClientVersion() == clientVersion; });
}

void CZBSDKServer::SendWhere(MessageIntf* message, const std::function<bool(const CZBSDKServerObject&)>& chosen)
{
    SendChosen(message, [this, &chosen]() -> const std::vector<CZBSDKServerObject*>& {
        m_chosenStubs.clear();
        for (CZBSDKServerObject* stub : m_stubs)
            if (chosen(*stub))
                m_chosenStubs.push_back(stub);
        return m_chosenStubs;
    });
}

template <typename Choose>
void CZBSDKServer::SendChosen(MessageIntf* message, Choose choose)
{
    if (!message)
        return;
    // Serialised once, outside the lock; every chosen stub queues the same bytes.
    CSmartPointer<MessageBufferIntf> buffer;
    message->Serialize(&buffer);
    if (!buffer)
        return;
    CCriticalSectionProtectScope guard(&m_stubLock);
    // The stubs are chosen first, then written to: the writes do not wait for the look-ups.
    for (const auto& stub : choose())
        stub->TransmitBuffer(buffer);
}

void CZBSDKServer::SendBoardSettingsChange(int clientId, std::list<tagZBSDK_BOARD_SETTINGS>& list)
{
    CSmartPointer<CBoardSettingsMessage> message(new CBoardSettingsMessage(CZBSDKServerObject::BOARD_SETTINGS_CHANGE_ID, &list));
    SendToID(message, clientId);
}

void CZBSDKServer::SendBoardSettingsChange(std::list<tagZBSDK_BOARD_SETTINGS>& list)
{
    CSmartPointer<CBoardSettingsMessage> message(new CBoardSettingsMessage(CZBSDKServerObject::BOARD_SETTINGS_CHANGE_ID, &list));
    BroadCast(message);
}

void CZBSDKServer::RemoveStub(CZBSDKServerObject* stub)
{
    CCriticalSectionProtectScope guard(&m_stubLock);
    auto found = std::find_if(m_stubs.begin(), m_stubs.end(),
                              [stub](const CSmartPointer<CZBSDKServerObject>& listed) { return listed == stub; });
    if (found != m_stubs.end())
        m_stubs.erase(found);
    ForgetListed();
}

void CZBSDKServer::StopServer()
{
    m_link->Detach();
    if (!m_manager)
        return;
    // The manager stays alive while this server counts as its user, so no process-wide lock is
    // held here while the listening thread is waited for. Unregistering waits for that thread,
    // so no stub joins the list after it has been taken.
    if (m_registered)
        m_manager->UnregisterServer(this);
    m_registered = false;
    std::vector<CSmartPointer<CZBSDKServerObject>> stubs;
    {
        CCriticalSectionProtectScope stubGuard(&m_stubLock);
        stubs.swap(m_stubs);
        ForgetListed();
    }
    for (CZBSDKServerObject* stub : stubs)
        m_manager->RemoveConnection(stub);
    stubs.clear();
    m_manager = nullptr;
    LeaveSharedConnectionManager();
}
