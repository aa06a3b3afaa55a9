// Readers of the registration requests: applications, windows, the marker, the orientation
// window, monitors and the window lists.
#include <cstring>
#include <memory>
#include <vector>

#include "CEmptyMessage.h"
#include "CEmptyRequestMessage.h"
#include "CIntArrayResponseMessage.h"
#include "CIntMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "ZBSDKWindowList.h"
#include "SdkRequestReading.h"

using sdkreading::ReadInt;

namespace {
// Window registration types by request.
int RegistrationType(int id)
{
    if (id == CZBSDKServerObject::REGISTER_MARKER_ID)
        return 1;
    return id == CZBSDKServerObject::REGISTER_MARKER_WINDOW_ID ? 2 : 0;
}

// The window (or process) id and flag of a 14/114/115/283 payload.
bool ReadIdAndFlag(int id, MessageBufferIntf* buffer, int* value, bool* flag)
{
    CSmartPointer<CVariableDataAsyncMessage> message(new CVariableDataAsyncMessage(id));
    if (!message->Deserialize(buffer))
        return false;
    uint32_t raw = 0;
    if (!message->GetVariableData()->GetData(2, CVariableData::DATA_TYPE_INT32, &raw, CVariableData::DATA_TYPE_BOOLEAN,
                                             flag))
        return false;
    *value = static_cast<int>(raw);
    return true;
}

bool ReadEmpty(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CEmptyMessage> message(new CEmptyMessage(id));
    return message->Deserialize(buffer);
}

// The blocking id of an empty blocking request, or false.
bool ReadEmptyRequest(int id, MessageBufferIntf* buffer, unsigned long* blockingId)
{
    CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
    if (!request->Deserialize(buffer))
        return false;
    *blockingId = request->GetBlockingID();
    return true;
}
}  // namespace

void CZBSDKServerObject::ProcessRegisterApplication(int id, MessageBufferIntf* buffer)
{
    int process = 0;
    bool flag = false;
    if (!ReadIdAndFlag(id, buffer, &process, &flag))
        return;
    m_link->With([&](CZBSDKServer& server) {
        server.OnRegisterApplication(m_clientId, process, flag, 0, m_clientVersion);
    });
}

void CZBSDKServerObject::ProcessDeregisterApplication(int id, MessageBufferIntf* buffer)
{
    int process = 0;
    if (ReadInt(id, buffer, &process))
        m_link->With([&](CZBSDKServer& server) { server.OnDeregisterApplication(m_clientId, process); });
}

void CZBSDKServerObject::ProcessRegisterProjectedWindow(int id, MessageBufferIntf* buffer)
{
    int window = 0;
    bool xml = false;
    if (!ReadIdAndFlag(id, buffer, &window, &xml))
        return;
    m_link->With([&](CZBSDKServer& server) {
        server.OnRegisterProjectedWindow(m_clientId, CZBSDKWnd(static_cast<uint32_t>(window)), xml,
                                         RegistrationType(id), m_clientVersion);
    });
}

void CZBSDKServerObject::ProcessRegisterProjectedWindowByName(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CVariableDataRequestMessage> request(
        new CVariableDataRequestMessage(id, REGISTER_WINDOW_BY_NAME_RESPONSE_ID));
    if (!request->Deserialize(buffer))
        return;
    CVariableData* data = request->GetVariableData();
    wchar_t* wide = nullptr;
    char* narrow = nullptr;
    bool xml = false;
    bool registered = false;
    const bool hasWide = data->GetData(2, CVariableData::DATA_TYPE_STRING_W, &wide, CVariableData::DATA_TYPE_BOOLEAN, &xml);
    const std::unique_ptr<wchar_t[]> ownWide(wide);
    m_link->With([&](CZBSDKServer& server) {
        if (hasWide)
            registered = !server.OnRegisterProjectedWindowByNameW(m_clientId, wide ? wide : L"", xml, m_clientVersion)
                              .IsEmpty();
        bool narrowXml = false;
        if (data->GetData(2, CVariableData::DATA_TYPE_STRING_A, &narrow, CVariableData::DATA_TYPE_BOOLEAN, &narrowXml)) {
            const std::unique_ptr<char[]> ownNarrow(narrow);
            registered |= !server.OnRegisterProjectedWindowByNameA(m_clientId, narrow ? narrow : "", narrowXml,
                                                                   m_clientVersion)
                               .IsEmpty();
        }
    });
    const CVariableData answer(1, CVariableData::DATA_TYPE_BOOLEAN, registered ? 1 : 0);
    CSmartPointer<MessageIntf> reply;
    CVariableDataResponseMessage::Create(&reply, REGISTER_WINDOW_BY_NAME_RESPONSE_ID, request->GetBlockingID(), &answer);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessDeregisterProjectedWindow(int id, MessageBufferIntf* buffer)
{
    int window = 0;
    if (ReadInt(id, buffer, &window))
        m_link->With([&](CZBSDKServer& server) {
            server.OnDeregisterProjectedWindow(m_clientId, CZBSDKWnd(static_cast<uint32_t>(window)));
        });
}

void CZBSDKServerObject::ProcessSetAsMonitorApp(int id, MessageBufferIntf* buffer)
{
    if (ReadEmpty(id, buffer))
        m_link->With([&](CZBSDKServer& server) { server.OnSetAsMonitorApp(m_clientId, true, true); });
}

void CZBSDKServerObject::ProcessRegisterOrient(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, 1, 0));
    if (!message->Deserialize(buffer))
        return;
    int window = 0;
    message->GetVariableIntData(1, &window);
    m_link->With([&](CZBSDKServer& server) {
        server.OnRegisterOrient(m_clientId, CZBSDKWnd(static_cast<uint32_t>(window)), m_clientVersion);
    });
}

void CZBSDKServerObject::ProcessDeregisterOrient(int id, MessageBufferIntf* buffer)
{
    if (ReadEmpty(id, buffer))
        m_link->With([](CZBSDKServer& server) { server.OnDeregisterOrient(); });
}

void CZBSDKServerObject::ProcessSetMarkerApp(int id, MessageBufferIntf* buffer)
{
    int on = 0;
    if (ReadInt(id, buffer, &on))
        m_link->With([&](CZBSDKServer& server) { server.OnSetMarkerApp(m_clientId, on != 0); });
}

void CZBSDKServerObject::ProcessGetAttachedWndList(int id, MessageBufferIntf* buffer)
{
    unsigned long blockingId = 0;
    if (!ReadEmptyRequest(id, buffer, &blockingId))
        return;
    int count = 0;
    CZBSDKWnd* windows = nullptr;
    m_link->With([&](CZBSDKServer& server) { server.OnGetAttachedWndList(count, &windows); });
    const std::unique_ptr<CZBSDKWnd[]> own(windows);
    // Native ids in this machine's byte order: service and clients share it.
    std::vector<uint32_t> ids;
    for (int i = 0; windows && i < count; ++i)
        ids.push_back(static_cast<uint32_t>(windows[i].GetWindow()));
    const CVariableData answer(1, CVariableData::DATA_TYPE_MEMORYBUFFER,
                               ids.empty() ? nullptr : reinterpret_cast<const char*>(ids.data()),
                               static_cast<long>(ids.size() * sizeof(uint32_t)));
    CSmartPointer<MessageIntf> reply;
    CVariableDataResponseMessage::Create(&reply, id + 1, blockingId, &answer);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessGetAttachedWndListEx(int id, MessageBufferIntf* buffer)
{
    unsigned long blockingId = 0;
    if (!ReadEmptyRequest(id, buffer, &blockingId))
        return;
    const bool withApplication = id == GET_ATTACHED_WINDOWS_EX2_ID;
    int count = 0;
    _ZBSDK_WND_LIST_EX* records = nullptr;
    m_link->With([&](CZBSDKServer& server) {
        if (withApplication)
            server.OnGetAttachedWndListEx2(count, &records);
        else
            server.OnGetAttachedWndListEx(count, &records);
    });
    const std::unique_ptr<_ZBSDK_WND_LIST_EX[]> own(records);
    std::vector<int> values;
    for (int i = 0; records && i < count; ++i) {
        values.push_back(static_cast<int>(records[i].window.GetWindow()));
        values.push_back(records[i].flags);
        if (withApplication)
            values.push_back(records[i].applicationId);
    }
    CSmartPointer<MessageIntf> reply;
    CIntArrayResponseMessage::Create(&reply, id + 1, static_cast<int>(blockingId), values.data(),
                                     static_cast<int>(values.size()));
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessIgnoredRequest(int, MessageBufferIntf*) {}
