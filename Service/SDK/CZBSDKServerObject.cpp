#include "CZBSDKServerObject.h"

#include "CBoardSettingsResponseMessage.h"
#include "CEmptyRequestMessage.h"
#include "CEmptyResponseMessage.h"
#include "CMessageUtils.h"
#include "CStringMessage.h"
#include "CVariableIntResponseMessage.h"

namespace {

// Answers the blocking request without content that `id` names when it is `served`: decodes it
// and sends the reply `build` makes for its blocking id. Nothing when the buffer does not decode.
template <class BuildReply>
void AnswerEmptyRequest(CZBSDKServerObject& stub, int id, int served, MessageBufferIntf* buffer, BuildReply build)
{
    if (id != served)
        return;
    CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
    if (!request->Deserialize(buffer))
        return;
    CSmartPointer<MessageIntf> reply;
    build(&reply, request->GetBlockingID());
    stub.TransmitMessage(reply);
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
        {BOARD_SETTINGS_REQUEST_ID, &CZBSDKServerObject::ProcessBoardSettingsUpdateRequest},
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
    AnswerEmptyRequest(*this, id, GET_VERSION_REQUEST_ID, buffer, [this](auto* reply, unsigned long blockingId) {
        int major = 0, minor = 0, build = 0, revision = 0;
        m_link->With([&](CZBSDKServer& server) { server.OnGetVersion(&major, &minor, &build, &revision); });
        CVariableIntResponseMessage::Create(reply, GET_VERSION_RESPONSE_ID, blockingId, 4, major, minor, build,
                                            revision);
    });
}

void CZBSDKServerObject::ProcessFlushRequest(int id, MessageBufferIntf* buffer)
{
    AnswerEmptyRequest(*this, id, FLUSH_REQUEST_ID, buffer, [](auto* reply, unsigned long blockingId) {
        CEmptyResponseMessage::Create(reply, FLUSH_RESPONSE_ID, blockingId);
    });
}

void CZBSDKServerObject::ProcessGetMyAppId(int id, MessageBufferIntf* buffer)
{
    AnswerEmptyRequest(*this, id, GET_MY_APP_ID_REQUEST_ID, buffer, [this](auto* reply, unsigned long blockingId) {
        CVariableIntResponseMessage::Create(reply, GET_MY_APP_ID_RESPONSE_ID, blockingId, 1, m_clientId);
    });
}

void CZBSDKServerObject::ProcessBoardSettingsUpdateRequest(int id, MessageBufferIntf* buffer)
{
    AnswerEmptyRequest(*this, id, BOARD_SETTINGS_REQUEST_ID, buffer, [this](auto* reply, unsigned long blockingId) {
        std::list<tagZBSDK_BOARD_SETTINGS> list;
        m_link->With([&](CZBSDKServer& server) { server.OnGetUpdatedBoardSettingsList(list); });
        CBoardSettingsResponseMessage::Create(reply, BOARD_SETTINGS_RESPONSE_ID, blockingId, &list);
    });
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
