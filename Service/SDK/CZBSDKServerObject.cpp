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
        {REGISTER_APPLICATION_ID, &CZBSDKServerObject::ProcessRegisterApplication},
        {DEREGISTER_APPLICATION_ID, &CZBSDKServerObject::ProcessDeregisterApplication},
        {REGISTER_WINDOW_ID, &CZBSDKServerObject::ProcessRegisterProjectedWindow},
        {REGISTER_MARKER_ID, &CZBSDKServerObject::ProcessRegisterProjectedWindow},
        {REGISTER_MARKER_WINDOW_ID, &CZBSDKServerObject::ProcessRegisterProjectedWindow},
        {REGISTER_WINDOW_BY_NAME_ID, &CZBSDKServerObject::ProcessRegisterProjectedWindowByName},
        {DEREGISTER_WINDOW_ID, &CZBSDKServerObject::ProcessDeregisterProjectedWindow},
        {SET_AS_MONITOR_ID, &CZBSDKServerObject::ProcessSetAsMonitorApp},
        {REGISTER_ORIENT_ID, &CZBSDKServerObject::ProcessRegisterOrient},
        {DEREGISTER_ORIENT_ID, &CZBSDKServerObject::ProcessDeregisterOrient},
        {SET_MARKER_APP_ID, &CZBSDKServerObject::ProcessSetMarkerApp},
        {GET_ATTACHED_WINDOWS_ID, &CZBSDKServerObject::ProcessGetAttachedWndList},
        {GET_ATTACHED_WINDOWS_EX_ID, &CZBSDKServerObject::ProcessGetAttachedWndListEx},
        {GET_ATTACHED_WINDOWS_EX2_ID, &CZBSDKServerObject::ProcessGetAttachedWndListEx},
        {MOUSE_EVENTS_ID, &CZBSDKServerObject::ProcessSendMouseEvents},
        {GET_MOUSE_STATE_ID, &CZBSDKServerObject::ProcessGetMouseState},
        {SET_MOUSE_STATE_ID, &CZBSDKServerObject::ProcessSetMouseState},
        {RAW_INPUT_ID, &CZBSDKServerObject::ProcessRawInput},
        {RAW_DATA_TO_CONTROLLER_ID, &CZBSDKServerObject::ProcessRawDataToController},
        {MULTI_POINT_CONTACTS_ID, &CZBSDKServerObject::ProcessSendMultiPointContacts},
        {REQUEST_RAW_DATA_ID, &CZBSDKServerObject::ProcessContactSubscription},
        {GESTURES_ID, &CZBSDKServerObject::ProcessContactSubscription},
        {CAPTURE_CONTACTS_ID, &CZBSDKServerObject::ProcessContactSubscription},
        {ALLOW_FOCUS_ID, &CZBSDKServerObject::ProcessContactSubscription},
        {START_PROXIMITY_ID, &CZBSDKServerObject::ProcessProximityData},
        {STOP_PROXIMITY_ID, &CZBSDKServerObject::ProcessProximityData},
        {GET_PLEXA_SETTINGS_ID, &CZBSDKServerObject::ProcessOptionQuestion},
        {GET_PDA_SETTING_ID, &CZBSDKServerObject::ProcessOptionQuestion},
        {GET_CALLIGRAPHIC_INK_ID, &CZBSDKServerObject::ProcessOptionQuestion},
        {GET_HARDWARE_POPUP_ID, &CZBSDKServerObject::ProcessOptionQuestion},
        {GET_TOUCH_HOLD_ID, &CZBSDKServerObject::ProcessOptionQuestion},
        {GET_PEN_ACTION_ID, &CZBSDKServerObject::ProcessOptionQuestion},
        {GET_PEN_FINGER_MODE_ID, &CZBSDKServerObject::ProcessOptionQuestion},
        {GET_PLEXA_BOARD_NAME_ID, &CZBSDKServerObject::ProcessOptionStringQuestion},
        {GET_ROOM_CONTROL_APP_ID, &CZBSDKServerObject::ProcessOptionStringQuestion},
        {SET_PLEXA_SETTINGS_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_PLEXA_BOARD_NAME_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_PDA_SETTING_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_CALLIGRAPHIC_INK_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_HARDWARE_POPUP_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_TOUCH_HOLD_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_PEN_ACTION_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_ROOM_CONTROL_APP_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {GET_MULTI_POINTER_MODE_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_MULTI_POINTER_MODE_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_PEN_FINGER_MODE_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_PROJECTOR_STATE_ID, &CZBSDKServerObject::ProcessOptionSetting},
        {SET_APP_SETTING_ID, &CZBSDKServerObject::ProcessOptionSetting},
    };
    for (const auto& entry : entries)
        if (entry.id >= 0 && entry.id < TABLE_SIZE)
            m_table[entry.id] = entry.reader;
    // Window notices: annotation window gone, moved, focus, level, focus window, number.
    for (int offset : {111, 184, 185, 237, 239, 252, 314})
        m_table[CMessageConstants::USER_MESSAGE_BASE_ID + offset] = &CZBSDKServerObject::ProcessIgnoredRequest;
    AddSettingsAndToolReaders();
    AddDeviceReaders();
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
