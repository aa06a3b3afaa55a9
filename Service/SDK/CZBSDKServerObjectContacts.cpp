// Readers of the contact, mouse, gesture, raw-data and proximity requests.
#include <algorithm>
#include <vector>

#include "C2IBufMessage.h"
#include "C3IntMessage.h"
#include "CEmptyRequestMessage.h"
#include "CIntMessage.h"
#include "CLongMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKServerObject.h"
#include "SdkRequestReading.h"

using sdkreading::ReadInt;

namespace {
// The `count` ints of a counted-int request.
bool ReadInts(int id, MessageBufferIntf* buffer, int count, int* values)
{
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, count, 0, 0, 0, 0, 0, 0));
    if (count < 1 || count > 6 || !message->Deserialize(buffer))
        return false;
    int all[6] = {};
    message->GetVariableIntData(count, &all[0], &all[1], &all[2], &all[3], &all[4], &all[5]);
    std::copy(all, all + count, values);
    return true;
}
}  // namespace

void CZBSDKServerObject::ProcessSendMouseEvents(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<C3IntMessage> message(new C3IntMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int window = 0, flag = 0, pointer = 0;
    message->Get3IntData(&window, &flag, &pointer);
    m_link->With([&](CZBSDKServer& server) {
        server.OnSendMouseEvents(m_clientId, CZBSDKWnd(static_cast<uint32_t>(window)), ZBSDK_MOUSE_EVENT_FLAG(flag),
                                 pointer);
    });
}

void CZBSDKServerObject::ProcessGetMouseState(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
    if (!request->Deserialize(buffer))
        return;
    int state = 0;
    m_link->With([&](CZBSDKServer& server) { state = static_cast<int>(server.OnGetMouseState()); });
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), 1, state);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessSetMouseState(int id, MessageBufferIntf* buffer)
{
    int state = 0;
    if (ReadInt(id, buffer, &state))
        m_link->With([&](CZBSDKServer& server) { server.OnSetMouseState(ZBSDK_MOUSE_STATE(state)); });
}

void CZBSDKServerObject::ProcessRawInput(int id, MessageBufferIntf* buffer)
{
    int v[6] = {};
    if (!ReadInts(id, buffer, 6, v))
        return;
    m_link->With([&](CZBSDKServer& server) {
        server.OnRawInput(m_clientId, v[0], static_cast<unsigned char>(v[1]), static_cast<unsigned char>(v[2]),
                          static_cast<unsigned char>(v[3]), static_cast<unsigned char>(v[4]), v[5]);
    });
}

void CZBSDKServerObject::ProcessRawDataToController(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<C2IBufMessage> message(new C2IBufMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int board = 0, kind = 0, length = 0;
    message->Get2IBufData(&board, &kind, nullptr, &length);
    std::vector<unsigned char> bytes(static_cast<size_t>(length > 0 ? length : 0));
    if (!bytes.empty())
        message->Get2IBufData(&board, &kind, bytes.data(), &length);
    m_link->With([&](CZBSDKServer& server) {
        server.OnRawDataToController(board, kind, bytes.empty() ? nullptr : bytes.data(), static_cast<int>(bytes.size()));
    });
}

void CZBSDKServerObject::ProcessSendMultiPointContacts(int id, MessageBufferIntf* buffer)
{
    int on = 0;
    if (ReadInt(id, buffer, &on))
        m_link->With([&](CZBSDKServer& server) { server.OnSendMultiPointContacts(m_clientId, on != 0); });
}

void CZBSDKServerObject::ProcessContactSubscription(int id, MessageBufferIntf* buffer)
{
    int v[3] = {};
    if (!ReadInts(id, buffer, id == ALLOW_FOCUS_ID ? 2 : 3, v))
        return;
    m_link->With([&](CZBSDKServer& server) {
        switch (id) {
        case REQUEST_RAW_DATA_ID:
            server.OnRequestRawData(m_clientId, v[0], v[1], v[2] != 0);
            break;
        case GESTURES_ID:
            server.OnSendGestures(m_clientId, CZBSDKWnd(static_cast<uint32_t>(v[0])), ZBSDK_GESTURE_EVENT_FLAG(v[1]),
                                  v[2]);
            break;
        case CAPTURE_CONTACTS_ID:
            server.OnCaptureContacts(m_clientId, v[0], ZBSDK_CAPTURE_FLAG(v[1]), static_cast<unsigned int>(v[2]));
            break;
        default:
            server.OnAllowFocusForSDKContacts(m_clientId, CZBSDKWnd(static_cast<uint32_t>(v[0])), v[1] != 0);
            break;
        }
    });
}

void CZBSDKServerObject::ProcessProximityData(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CLongMessage> message(new CLongMessage(id));
    if (!message->Deserialize(buffer))
        return;
    const int board = static_cast<int>(message->GetLong());
    m_link->With([&](CZBSDKServer& server) {
        if (id == START_PROXIMITY_ID)
            server.OnBoardStartProximityData(m_clientId, board);
        else
            server.OnBoardStopProximityData(m_clientId, board);
    });
}
