#include "RecordingSdkServer.h"

#include <gtest/gtest.h>

#include "C3IntMessage.h"
#include "CBoardSettingsMessage.h"
#include "CBoardSettingsResponseMessage.h"
#include "CConnectedObjectBase.h"
#include "CConnectionManager.h"
#include "CEmptyRequestMessage.h"
#include "CEmptyResponseMessage.h"
#include "CIntMessage.h"
#include "CMessageUtils.h"
#include "CSocketBase.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKInternal.h"
#include "Eventually.h"
#include "ZBSDKGUID.h"
#include "ZBSDKMessageIds.h"

namespace {

std::string Line(int id, std::initializer_list<long> fields)
{
    std::string line = std::to_string(id);
    for (long field : fields)
        line += " " + std::to_string(field);
    return line;
}

// The request as a line: its id and the fields of its class.
std::string Describe(MessageBufferIntf* buffer)
{
    const int id = CMessageUtils::DecodeMessageID(buffer);
    switch (id) {
    case ZBSDKMsg::REGISTER_PROJECTED_WINDOW:
    case ZBSDKMsg::REGISTER_PROCESS: {
        CSmartPointer<CVariableDataAsyncMessage> message(new CVariableDataAsyncMessage(id));
        uint32_t value = 0;
        bool flag = false;
        if (message->Deserialize(buffer) &&
            message->GetVariableData()->GetData(2, CVariableData::DATA_TYPE_INT32, &value,
                                                CVariableData::DATA_TYPE_BOOLEAN, &flag))
            return Line(id, {static_cast<long>(value), flag});
        break;
    }
    case ZBSDKMsg::MOUSE_EVENTS: {
        CSmartPointer<C3IntMessage> message(new C3IntMessage(id));
        int a = 0, b = 0, c = 0;
        if (message->Deserialize(buffer)) {
            message->Get3IntData(&a, &b, &c);
            return Line(id, {a, b, c});
        }
        break;
    }
    case ZBSDKMsg::GESTURES:
    case ZBSDKMsg::RAW_INPUT: {
        const int count = id == ZBSDKMsg::GESTURES ? 3 : 6;
        int v[6] = {};
        CSmartPointer<CVariableIntMessage> message(count == 3 ? new CVariableIntMessage(id, 3, 0, 0, 0)
                                                              : new CVariableIntMessage(id, 6, 0, 0, 0, 0, 0, 0));
        if (!message->Deserialize(buffer))
            break;
        if (count == 3) {
            message->GetVariableIntData(3, &v[0], &v[1], &v[2]);
            return Line(id, {v[0], v[1], v[2]});
        }
        message->GetVariableIntData(6, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        return Line(id, {v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    case ZBSDKMsg::BOARD_SETTINGS_CHANGE: {
        CSmartPointer<CBoardSettingsMessage> message(new CBoardSettingsMessage(id));
        if (!message->Deserialize(buffer))
            break;
        std::string line = std::to_string(id);
        for (const tagZBSDK_BOARD_SETTINGS& record : message->GetData())
            line += " " + std::to_string(record.boardNumber) + ":" + std::to_string(record.changeMask);
        return line;
    }
    case ZBSDKMsg::MARKER_APP:
    case ZBSDKMsg::MULTI_POINT_CONTACTS:
    case ZBSDKMsg::DEREGISTER_WINDOW:
    case ZBSDKMsg::DEREGISTER_PROCESS: {
        CSmartPointer<CIntMessage> message(new CIntMessage(id));
        if (message->Deserialize(buffer))
            return Line(id, {message->GetInt()});
        break;
    }
    default:
        return Line(id, {});
    }
    return Line(id, {}) + " undecodable";
}

// The blocking id of a request: after its int32 id and its kind byte, big-endian.
unsigned long BlockingIdOf(MessageBufferIntf* buffer)
{
    char* bytes = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&bytes, &size);
    if (size < 9)
        return 0;
    unsigned long id = 0;
    for (int i = 5; i < 9; ++i)
        id = (id << 8) | static_cast<unsigned char>(bytes[i]);
    return id;
}

}  // namespace

class RecordingStub : public CConnectedObjectBase {
public:
    explicit RecordingStub(RecordingSdkServer* server) : m_server(server) {}
    // Notes the request; answers a flush, as the client's last request before it goes.
    void OnMessageReceived(MessageBufferIntf* buffer) override
    {
        m_server->NoteBytes(buffer);
        const int id = CMessageUtils::DecodeMessageID(buffer);
        if (const RecordingSdkServer::Reply reply = m_server->ReplyFor(id)) {
            CSmartPointer<MessageIntf> answer;
            reply(&answer, BlockingIdOf(buffer));
            TransmitMessage(answer);
            return;
        }
        const auto boardList = m_server->BoardList();
        if (id != ZBSDKMsg::FLUSH && (id != ZBSDKMsg::GET_BOARD_LIST || !boardList)) {
            m_server->Note(Describe(buffer));
            return;
        }
        CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
        if (!request->Deserialize(buffer))
            return;
        CSmartPointer<MessageIntf> reply;
        if (id == ZBSDKMsg::FLUSH)
            CEmptyResponseMessage::Create(&reply, id + 1, request->GetBlockingID());
        else
            CBoardSettingsResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), &*boardList);
        TransmitMessage(reply);
    }

private:
    RecordingSdkServer* m_server;
};

RecordingSdkServer::RecordingSdkServer() : CServerBase(ZBSDKGUID)
{
    JoinSharedConnectionManager();
}

RecordingSdkServer::~RecordingSdkServer()
{
    Stop();
    LeaveSharedConnectionManager();
}

void RecordingSdkServer::Start()
{
    pConnManager_G->RegisterServer(this, true, 0, CSocketBase::LOCALHOST_ADDRESS, true, true);
    std::lock_guard<std::mutex> hold(m_lock);
    m_started = true;
}

void RecordingSdkServer::Stop()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_started)
            return;
        m_started = false;
    }
    pConnManager_G->UnregisterServer(this);
    std::vector<CSmartPointer<RecordingStub>> stubs;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        stubs.swap(m_stubs);
    }
    for (RecordingStub* stub : stubs)
        pConnManager_G->RemoveConnection(stub);
}

std::vector<std::string> RecordingSdkServer::Requests()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}

std::vector<std::string> RecordingSdkServer::WaitForRequests(size_t count, int timeoutMs)
{
    zbtest::Eventually([&] { return Requests().size() >= count; }, timeoutMs);
    return Requests();
}

void RecordingSdkServer::ClearRequests()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_requests.clear();
    m_raw.clear();
}

std::vector<std::string> RecordingSdkServer::RawRequests()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_raw;
}

void RecordingSdkServer::NoteBytes(MessageBufferIntf* buffer)
{
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    std::lock_guard<std::mutex> hold(m_lock);
    m_raw.emplace_back(data ? data : "", data ? size : 0);
}

int RecordingSdkServer::Registrations()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_registrations;
}

void RecordingSdkServer::OnCreateClientStub(int, CSmartPointer<ConnectedObjectIntf>* stub)
{
    CSmartPointer<RecordingStub> made(new RecordingStub(this));
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_registrations;
    m_stubs.push_back(made);
    *stub = made.operator RecordingStub*();
}

void RecordingSdkServer::Note(const std::string& line)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_requests.push_back(line);
}

void RecordingSdkServer::SetBoardList(const std::list<tagZBSDK_BOARD_SETTINGS>& records)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_boardList = records;
}

std::optional<std::list<tagZBSDK_BOARD_SETTINGS>> RecordingSdkServer::BoardList()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_boardList;
}

void RecordingSdkServer::SendToClients(MessageIntf* message)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (RecordingStub* stub : m_stubs)
        stub->TransmitMessage(message);
}

void RecordingSdkServer::SetReply(int requestId, Reply reply)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_replies[requestId] = std::move(reply);
}

RecordingSdkServer::Reply RecordingSdkServer::ReplyFor(int requestId)
{
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_replies.find(requestId);
    return found == m_replies.end() ? Reply() : found->second;
}

RecordingSdkServer::Reply IntReply(int requestId, std::function<int()> value)
{
    return [requestId, value](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableIntResponseMessage::Create(out, requestId + 1, blocking, 1, value());
    };
}

void StartStandInAndConnect(std::unique_ptr<RecordingSdkServer>& server, std::unique_ptr<CZBSDKInternal>& core)
{
    server = std::make_unique<RecordingSdkServer>();
    server->SetBoardList({});
    server->Start();
    core = std::make_unique<CZBSDKInternal>(2);
    ASSERT_TRUE(core->IsConnected());
}

void StartStandInAndConnectDrained(std::unique_ptr<RecordingSdkServer>& server, std::unique_ptr<CZBSDKInternal>& core,
                                   CZBSDK2EventHandler& drainer, const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
{
    server = std::make_unique<RecordingSdkServer>();
    server->SetBoardList(boards);  // answers the board-list request, which attaching asks first
    server->Start();
    core = std::make_unique<CZBSDKInternal>(2);
    ASSERT_TRUE(core->IsConnected());
    core->SetZBSDK2EventHandler(&drainer);
    core->ProcessData(-1);
    ASSERT_TRUE(zbtest::Eventually([&] { return server->Registrations() == 1; }, 20000));
}
