#include "CZBSDKServerObject.h"

#include "CEmptyRequestMessage.h"
#include "CEmptyResponseMessage.h"
#include "CMessageUtils.h"
#include "CStringMessage.h"
#include "CVariableIntResponseMessage.h"

namespace {

// The decoded blocking request of `id` answered by `id + 1`, or null when the buffer is not one.
CSmartPointer<CEmptyRequestMessage> DecodeEmptyRequest(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
    if (!request->Deserialize(buffer))
        return {};
    return request;
}

}  // namespace

void CZBSDKServerObject::Create(CSmartPointer<CZBSDKServerObject>* out, int clientId, int clientVersion,
                                CZBSDKServer* server)
{
    *out = new CZBSDKServerObject(clientId, clientVersion, server->GetLink());
}

CZBSDKServerObject::CZBSDKServerObject(int clientId, int clientVersion, std::shared_ptr<CZBSDKServerLink> link)
    : m_clientId(clientId), m_clientVersion(clientVersion), m_link(std::move(link))
{
    CreateJumpTable();
}

void CZBSDKServerObject::CreateJumpTable()
{
    const struct {
        int id;
        Reader reader;
    } entries[] = {
        {GET_VERSION_REQUEST_ID, &CZBSDKServerObject::ProcessGetVersionRequest},
        {FLUSH_REQUEST_ID, &CZBSDKServerObject::ProcessFlushRequest},
        {PREPARE_REPORT_ID, &CZBSDKServerObject::ProcessPrepareReport},
        {GET_MY_APP_ID_REQUEST_ID, &CZBSDKServerObject::ProcessGetMyAppId},
    };
    for (const auto& entry : entries)
        if (entry.id >= 0 && entry.id < TABLE_SIZE)
            m_table[entry.id] = entry.reader;
}

void CZBSDKServerObject::OnMessageReceived(MessageBufferIntf* buffer)
{
    const int id = CMessageUtils::DecodeMessageID(buffer);
    if (id < 0 || id >= TABLE_SIZE || !m_table[id])
        return;
    (this->*m_table[id])(id, buffer);
}

void CZBSDKServerObject::OnConnected()
{
    m_link->With([this](CZBSDKServer& server) { server.OnClientConnected(m_clientId, m_clientVersion); });
}

void CZBSDKServerObject::OnDisconnected()
{
    m_link->With([this](CZBSDKServer& server) {
        server.RemoveStub(this);
        server.OnClientDisconnected(m_clientId);
    });
}

void CZBSDKServerObject::ProcessGetVersionRequest(int id, MessageBufferIntf* buffer)
{
    if (id != GET_VERSION_REQUEST_ID)
        return;
    CSmartPointer<CEmptyRequestMessage> request = DecodeEmptyRequest(id, buffer);
    if (!request)
        return;
    int major = 0, minor = 0, build = 0, revision = 0;
    m_link->With([&](CZBSDKServer& server) { server.OnGetVersion(&major, &minor, &build, &revision); });
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, GET_VERSION_RESPONSE_ID, request->GetBlockingID(), 4, major, minor,
                                        build, revision);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessFlushRequest(int id, MessageBufferIntf* buffer)
{
    if (id != FLUSH_REQUEST_ID)
        return;
    CSmartPointer<CEmptyRequestMessage> request = DecodeEmptyRequest(id, buffer);
    if (!request)
        return;
    CSmartPointer<MessageIntf> reply;
    CEmptyResponseMessage::Create(&reply, FLUSH_RESPONSE_ID, request->GetBlockingID());
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessGetMyAppId(int id, MessageBufferIntf* buffer)
{
    if (id != GET_MY_APP_ID_REQUEST_ID)
        return;
    CSmartPointer<CEmptyRequestMessage> request = DecodeEmptyRequest(id, buffer);
    if (!request)
        return;
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, GET_MY_APP_ID_RESPONSE_ID, request->GetBlockingID(), 1, m_clientId);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessPrepareReport(int id, MessageBufferIntf* buffer)
{
    if (id != PREPARE_REPORT_ID)
        return;
    CSmartPointer<CStringMessage> message(new CStringMessage(id));
    if (!message->Deserialize(buffer))
        return;
    const wchar_t* wide = message->GetStringW();
    const char* narrow = message->GetStringA();
    m_link->With([&](CZBSDKServer& server) {
        server.OnPrepareReportW(wide ? wide : L"");
        server.OnPrepareReportA(narrow ? narrow : "");
    });
}
