#include "CZBSDKInternal.h"

#include <algorithm>

#include "C1i1bMessage.h"
#include "C3IntMessage.h"
#include "CBoardSettingsMessage.h"
#include "CConnectionManager.h"
#include "CEmptyMessage.h"
#include "CEmptyRequestMessage.h"
#include "CErrorLoggerIntf.h"
#include "CExceptionBase.h"
#include "CIntMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "ZBSDKGUID.h"
#include "ZBSDKMessageIds.h"

namespace {

CZBSDKInternal* g_sharedCore = nullptr;
int g_sharedCoreUsers = 0;
bool g_connectLater = false;

// Window id and a flag as the variable-data message of requests 14 and 283.
void CreateIntAndFlag(CSmartPointer<MessageIntf>* out, int id, uint32_t value, bool flag)
{
    const CVariableData data(2, CVariableData::DATA_TYPE_INT32, value, CVariableData::DATA_TYPE_BOOLEAN,
                             flag ? 1 : 0);
    CVariableDataAsyncMessage::Create(out, id, &data);
}

// What the program is told as if from the service: register again (after a connection), or the
// board list is empty (no service).
CSmartPointer<MessageBufferIntf> Serialized(const CSmartPointer<MessageIntf>& message)
{
    CSmartPointer<MessageBufferIntf> buffer;
    message->Serialize(&buffer);
    return buffer;
}

CSmartPointer<MessageBufferIntf> ReregisterEvent()
{
    CSmartPointer<MessageIntf> message;
    CEmptyMessage::Create(&message, ZBSDKMsg::REREGISTER_WITH_SERVER);
    return Serialized(message);
}

CSmartPointer<MessageBufferIntf> EmptyBoardListEvent()
{
    CSmartPointer<MessageIntf> message;
    CBoardSettingsMessage::Create(&message, ZBSDKMsg::BOARD_SETTINGS_CHANGE, nullptr);
    return Serialized(message);
}

}  // namespace

CZBSDKInternal* CZBSDKInternal::CreateSingleInstance(int clientVersion)
{
    if (!g_sharedCore)
        g_sharedCore = new CZBSDKInternal(clientVersion);
    ++g_sharedCoreUsers;
    return g_sharedCore;
}

void CZBSDKInternal::ReleaseSingleInstance()
{
    if (!g_sharedCore)
        return;
    if (--g_sharedCoreUsers <= 0) {
        delete g_sharedCore;
        g_sharedCore = nullptr;
        g_sharedCoreUsers = 0;
    }
}

CZBSDKInternal::CZBSDKInternal(int clientVersion) : m_useMulticast(!CWinServerFinder::UseWinServerFinder())
{
    CreateJumpTable();
    CCriticalSectionProtectScope managerGuard(&CSCM_G);
    CConnectionManager* manager = nullptr;
    try {
        manager = JoinSharedConnectionManager();
        m_joinedManager = true;
    } catch (CExceptionBase& error) {
        LogError("CZBSDKInternal: no connection manager: %s", error.GetErrorDescriptionA());
    }
    CZBSDKClientObject::Create(&m_clientObject, this, clientVersion,
                               manager ? manager->GetPeerUserLookup() : CPeerUserLookup());
    if (!manager)
        return;
    if (g_connectLater)
        m_discovering = true;
    else
        FindAndConnect(CWinServerFinder::GetClientIPAddressAsString());
}

void CZBSDKInternal::SetConnectLater(bool later)
{
    g_connectLater = later;
}

void CZBSDKInternal::StartConnecting()
{
    if (!m_discovering || m_starter.joinable())
        return;
    m_starter = std::thread([this] { ConnectInBackground(); });
}

void CZBSDKInternal::ConnectInBackground()
{
    const bool connected = FindAndConnect(CWinServerFinder::GetClientIPAddressAsString());
    m_discovering = false;
    if (m_shuttingDown)
        return;
    // What the program registered meanwhile is sent as after a reconnection; without a service
    // the program hears that the list is empty, as on a disconnection.
    OnMessageReceived(connected ? ReregisterEvent() : EmptyBoardListEvent());
}

bool CZBSDKInternal::FindAndConnect(const char* address)
{
    unsigned short port = 0;
    if (m_useMulticast)
        port = CServerFinder::FindServerPort(address, ZBSDKGUID, DISCOVERY_TIMEOUT_MS, &m_stopStarting);
    if (!port)
        port = CWinServerFinder::FindServerPort();
    if (!port)
        port = CWinServerFinder::FindServerPort();
    // From the constructor nothing is registered yet, so nothing is replayed: the board list is
    // first fetched by the program's first cached query, with its handlers installed.
    if (port && Connect(port))
        return true;
    CCriticalSectionProtectScope guard(&m_connectionLock);
    StartSearch(true);
    return false;
}

CZBSDKInternal::~CZBSDKInternal()
{
    m_shuttingDown = true;
    if (m_starter.joinable()) {
        m_stopStarting.Set();
        m_starter.join();
    }
    {
        std::lock_guard<std::recursive_mutex> clearing(m_receiveHandlerLock);
        m_handlers.Clear();
    }
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        m_mainWindow.Empty();
    }
    SendFlushMessage();
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        m_attached.clear();
    }
    StopFinders();
    {
        CCriticalSectionProtectScope managerGuard(&CSCM_G);
        if (pConnManager_G)
            pConnManager_G->RemoveConnection(m_clientObject);
        m_clientObject->DisconnectFromZBSDKInternal();
        m_queue.Clear();
    }
    if (m_joinedManager)
        LeaveSharedConnectionManager();
    DestroyJumpTable();
}

void CZBSDKInternal::StartSearch(bool ask)
{
    if (m_shuttingDown)
        return;
    if (!m_useMulticast) {
        StartWinServerFinder();
        return;
    }
    try {
        m_finder = std::make_unique<CServerFinder>(CWinServerFinder::GetClientIPAddressAsString(), ZBSDKGUID, this);
        m_finder->Start();
        // The finder hears announcements from its construction on; a service that announced
        // itself before then answers this query.
        if (ask)
            m_finder->SendQueryPacket();
    } catch (CExceptionBase& error) {
        m_finder.reset();
        LogError("CZBSDKInternal: cannot search for the service: %s", error.GetErrorDescriptionA());
    }
}

void CZBSDKInternal::StartWinServerFinder()
{
    m_winFinder = std::make_unique<CWinServerFinder>(this);
    m_winFinder->Start();
}

void CZBSDKInternal::StopFinders()
{
    std::unique_ptr<CServerFinder> finder;
    std::unique_ptr<CWinServerFinder> winFinder;
    std::unique_ptr<CServerFinder> endedFinder;
    {
        CCriticalSectionProtectScope guard(&m_connectionLock);
        finder = std::move(m_finder);
        winFinder = std::move(m_winFinder);
        endedFinder = std::move(m_endedFinder);
    }
    // Deleting a finder stops and joins it; its report of port 0 connects nothing.
}

void CZBSDKInternal::OnServerPortFound(unsigned short port)
{
    if (!port || ConnectToServer(port))
        return;
    // The service that answered is gone (or refused): search on. The reporting finder is this
    // thread, which ends when this call returns; it is joined by the next search or the end.
    CCriticalSectionProtectScope guard(&m_connectionLock);
    m_endedFinder = std::move(m_finder);
    StartSearch(false);
}

void CZBSDKInternal::OnWinServerPortFound(unsigned short port)
{
    ConnectToServer(port);
}

bool CZBSDKInternal::Connect(unsigned short port)
{
    if (!port || !pConnManager_G)
        return false;
    if (!pConnManager_G->ConnectClientObject(m_clientObject, CWinServerFinder::GetClientIPAddressAsString(), port,
                                             ZBSDKGUID, true))
        return false;
    if (m_clientObject->WasRefused()) {
        pConnManager_G->RemoveConnection(m_clientObject);
        return false;
    }
    return true;
}

int CZBSDKInternal::ConnectToServer(unsigned short port)
{
    if (!Connect(port))
        return 0;
    OnMessageReceived(ReregisterEvent());
    return 1;
}

void CZBSDKInternal::OnDisconnected()
{
    {
        CCriticalSectionProtectScope guard(&m_connectionLock);
        // The finder that reported this connection has ended; a stopped one reports 0.
        m_finder.reset();
        m_winFinder.reset();
        m_endedFinder.reset();
        StartSearch(true);
    }
    m_boardSettings.Forget();
    // The program hears of it at once, as of any change of the board list: the list is empty.
    if (m_shuttingDown)
        return;
    OnMessageReceived(EmptyBoardListEvent());
}

bool CZBSDKInternal::IsConnected()
{
    return m_clientObject->IsConnected();
}

void CZBSDKInternal::Transmit(const CSmartPointer<MessageIntf>& message)
{
    if (message)
        m_clientObject->TransmitMessage(message);
}

int CZBSDKInternal::SendAsync(const CSmartPointer<MessageIntf>& message)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    Transmit(message);
    return RESULT_OK;
}

int CZBSDKInternal::SendBlocking(const CSmartPointer<MessageIntf>& request, CSmartPointer<MessageBufferIntf>* reply)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    m_clientObject->TransmitBlockingMessage(request, reply, BLOCKING_TIMEOUT_MS);
    return *reply ? RESULT_OK : RESULT_NO_REPLY;
}

int CZBSDKInternal::GetSoftwareVersion(int* major, int* minor, int* build, int* revision)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    if (!major || !minor || !build || !revision)
        return RESULT_BAD_ARGUMENT;
    *major = *minor = *build = *revision = 0;
    CSmartPointer<MessageIntf> request;
    CEmptyRequestMessage::Create(&request, ZBSDKMsg::GET_SOFTWARE_VERSION, ZBSDKMsg::GET_SOFTWARE_VERSION + 1);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CVariableIntResponseMessage> reply(
        new CVariableIntResponseMessage(ZBSDKMsg::GET_SOFTWARE_VERSION + 1, 0, 4, 0, 0, 0, 0));
    if (reply->Deserialize(buffer))
        reply->GetVariableIntData(4, major, minor, build, revision);
    return RESULT_OK;
}

void CZBSDKInternal::SendFlushMessage()
{
    CSmartPointer<MessageIntf> request;
    CEmptyRequestMessage::Create(&request, ZBSDKMsg::FLUSH, ZBSDKMsg::FLUSH + 1);
    CSmartPointer<MessageBufferIntf> reply;
    SendBlocking(request, &reply);
}

int CZBSDKInternal::GetMyAppId(int& id)
{
    CSmartPointer<MessageIntf> request;
    CEmptyRequestMessage::Create(&request, ZBSDKMsg::GET_MY_APP_ID, ZBSDKMsg::GET_MY_APP_ID + 1);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CVariableIntResponseMessage> reply(
        new CVariableIntResponseMessage(ZBSDKMsg::GET_MY_APP_ID + 1, 0, 1, 0));
    if (!reply->Deserialize(buffer))
        return RESULT_BAD_ARGUMENT;
    reply->GetVariableIntData(1, &id);
    return RESULT_OK;
}

// Registration replay, in the application's thread at its next processing call.
void CZBSDKInternal::ProcessReregisterWithServer(int id, MessageBufferIntf*)
{
    if (id != ZBSDKMsg::REREGISTER_WITH_SERVER)
        return;
    m_boardSettings.Forget();
    CheckForFirstUpdate();
    if (m_toolChangeType != 0)
        SendToolChanges(static_cast<ZBSDK_TOOL_CHANGE_TYPE>(m_toolChangeType));
    if (m_multiPointContacts)
        SendMultiPointContacts(true);
    for (int setting = 0; setting < APP_SETTING_COUNT; ++setting)
        if (m_appSettingSet[setting])
            SetApplicationSettingInternal(static_cast<ZBSDK_APP_SETTING>(setting), m_appSettingValue[setting]);
    ReplayWindows();
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        for (const auto& [pid, flag] : m_processes)
            AttachProcessInternal(pid, flag);
    }
    bool dataMonitor = false;
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        dataMonitor = m_dataMonitor;
    }
    if (dataMonitor)
        SendRegisterDataMonitor();
    if (m_volumeMuteEvents)
        SendVolumeMuteEvents(true);
}

void CZBSDKInternal::ReplayWindows()
{
    CCriticalSectionProtectScope guard(&m_windowLock);
    if (m_orientMode) {
        if (!m_orientWindow.IsEmpty()) {
            CZBSDKWnd orient = m_orientWindow;
            AttachOrient(orient, m_orientMakeMain);
        }
        return;
    }
    if (m_markerApp)
        SetMarkerApp(true);
    for (const AttachedWindow& entry : m_attached) {
        SendRegisterProjectedWindow(entry.window, entry.xml);
        for (const auto& [board, flag] : entry.gestures)
            SendGesturesInternal(entry.window, flag, board);
        for (const auto& [pointer, flag] : entry.mouseEvents)
            SendMouseEventsInternal(entry.window, flag, pointer);
    }
}

int CZBSDKInternal::AttachProcess(unsigned long pid, bool flag)
{
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        m_processes.emplace_back(static_cast<uint32_t>(pid), flag);
    }
    AttachProcessInternal(pid, flag);
    return RESULT_OK;
}

void CZBSDKInternal::AttachProcessInternal(unsigned long pid, bool flag)
{
    CheckForFirstUpdate();
    SendRegisterProcess(pid, flag);
}

int CZBSDKInternal::DetachProcess(unsigned long pid, bool flag)
{
    CCriticalSectionProtectScope guard(&m_windowLock);
    if (flag)
        m_mainWindow.Empty();
    if (pid == 0)
        return RESULT_OK;
    SendDeregisterProcess(pid);
    auto found = std::find_if(m_processes.begin(), m_processes.end(),
                              [pid](const auto& entry) { return entry.first == static_cast<uint32_t>(pid); });
    if (found != m_processes.end())
        m_processes.erase(found);
    return RESULT_OK;
}

int CZBSDKInternal::SendRegisterProcess(unsigned long pid, bool flag)
{
    CSmartPointer<MessageIntf> message;
    CreateIntAndFlag(&message, ZBSDKMsg::REGISTER_PROCESS, static_cast<uint32_t>(pid), flag);
    Transmit(message);
    return RESULT_OK;
}

int CZBSDKInternal::SendDeregisterProcess(unsigned long pid)
{
    CSmartPointer<MessageIntf> message;
    CIntMessage::Create(&message, ZBSDKMsg::DEREGISTER_PROCESS, static_cast<int>(pid));
    Transmit(message);
    return RESULT_OK;
}
