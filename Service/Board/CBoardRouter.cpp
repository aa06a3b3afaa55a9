#include "CBoardRouter.h"

#include <new>
#include <utility>
#include <vector>

#include "CExceptionBase.h"
#include "CGlobals.h"
#include "CZBConnection.h"
#include "CZENTABoard.h"
#include "IZBConnection.h"
#include "IZBEnumerator.h"
#include "RemoteBoard.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"

namespace {

// Statuses from which neither the "all" nor the arrival path brings a board on line.
bool KeptOffline(BOARD_STATUS status)
{
    return status == BOARD_STATUS_DEVICE_NOT_PRESENT || status == BOARD_STATUS_DISABLED;
}

bool MayComeOnline(int board)
{
    return ServiceSettings().GetBoardIsEnabled(board) && !KeptOffline(ServiceSettings().GetBoardStatus(board));
}

// The camera-engine boards.
bool IsCorvexBoard(int board)
{
    return ServiceSettings().GetBoardUSBProductID(board) == 0xB000;
}

// Whether a board record holds this very connection object.
bool IsARecordsConnection(IZBConnection* connection)
{
    CCriticalSectionProtectScope lock(&theApp_G.m_boardRouter.GetBoardObjectCS());
    for (int board = 1; board <= ServiceSettings().GetBoardCount(); ++board)
        if (ServiceSettings().GetBoardIZBConnectionPtr(board) == connection)
            return true;
    return false;
}

// Waits for a diagnostic report under way, so that no report reads a board that is going.
void EndRunningReport()
{
    CWritingReportThread& report = theApp_G.m_reportThread;
    if (report.IsRunning()) {
        report.Stop();
        report.Join();
    }
}

// A camera board that still needed calibration when it goes: the reminder bubble's follow-up, at
// the lower right of its display.
void SendCalibrationBubbleOfGoingBoard(int board, CZENTABoard* object)
{
    const unsigned char model = object->GetModelNumber();
    if (object->GetBoardStatus() != BOARD_STATUS_CALIBRATION_NEEDED ||
        !(CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(model) ||
          CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(model)))
        return;
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer) {
        const tagRECT display = ServiceSettings().GetBoardDisplayRectangle(board, 0);
        server->SendBubbleNotification(board, ZBSDK_BUBBLE_CALIBRATION_DONE,
                                       static_cast<int>(display.right), static_cast<int>(display.bottom));
    }
}

}  // namespace

CBoardRouter::CBoardRouter() : m_bSessionActive(true) {}

CBoardRouter::~CBoardRouter() = default;

void CBoardRouter::SetBoardFactory(BoardFactory factory)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    m_factory = std::move(factory);
}

// --- on line and off line ---

void CBoardRouter::BringAllBoardsOnline()
{
    for (int board = 1; board <= ServiceSettings().GetBoardCount(); ++board)
        if (MayComeOnline(board))
            BringBoardOnline(board);
}

void CBoardRouter::TakeAllBoardsOffline()
{
    for (int board = 1; board <= ServiceSettings().GetBoardCount(); ++board)
        TakeBoardOffline(board, BOARD_STATUS_CLOSED);
}

bool CBoardRouter::BringAllCorvexBoardsOnline()
{
    for (int board = 1; board <= ServiceSettings().GetBoardCount(); ++board) {
        if (!IsCorvexBoard(board))
            continue;
        if (MayComeOnline(board))
            BringBoardOnline(board);
        ZBDEBUGLOG(ZBLOG_DEBUG, L"BringCorvexBoardOnline");
    }
    return false;
}

void CBoardRouter::TakeAllCorvexBoardsOffline()
{
    for (int board = 1; board <= ServiceSettings().GetBoardCount(); ++board) {
        if (!IsCorvexBoard(board) || ServiceSettings().GetBoardStatus(board) == BOARD_STATUS_CLOSED)
            continue;
        TakeBoardOffline(board, BOARD_STATUS_CLOSED);
        ZBDEBUGLOG(ZBLOG_DEBUG, L"TakeCorvexBoardOffline");
    }
}

void CBoardRouter::BringBoardOnline(int board)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = ServiceSettings();
    if (board < 1 || board > settings.GetBoardCount() || m_stopping.count(board) > 0)
        return;
    // A remote board has no port: a connection would only hold descriptors while the record lives.
    const bool remote = IsRemoteBoard(board);
    if (!remote && !settings.GetBoardIZBConnectionPtr(board)) {
        // A board entered by hand on a serial port.
        tagZBCONNECTIONINFO info;
        info.m_nPortType = ZB_PORT_SERIAL;
        info.m_strDevicePath = settings.GetBoardPath(board);
        info.m_strFriendlyPortName = settings.GetBoardFriendlyPortName(board);
        settings.SetBoardIZBConnectionPtr(board, CreateIZBConnection(&info));
    }
    const CAtlString name = settings.GetBoardFriendlyPortName(board);
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    const bool made = !object;
    if (!object) {
        try {
            object = m_factory ? m_factory(board) : new CZENTABoard(board);
        } catch (CExceptionBase& error) {
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  ERROR: A ZENTA Board could not be created: %s", name.GetString(),
                       error.GetErrorDescription());
        } catch (std::bad_alloc&) {
        }
    }
    if (!object) {
        ZBLOG(ZBLOG_SERVICE, IDS_BOARD_OUT_OF_MEMORY, name.GetString());
        return;
    }
    settings.SetBoardCZENTABoardPtr(board, object);
    if (made && remote) {
        // Its status is there before its thread runs: a client asking at once sees it.
        object->SetRemoteBoardStatus(BOARD_STATUS_OPEN_PRIVATE);
        object->ChangeBoardStatus(BOARD_STATUS_OPEN_PRIVATE);
    }
    try {
        object->Start();
    } catch (CExceptionBase& error) {
        // A board without its thread would count as on line for good: drop it, so that the next
        // bring-on-line tries again. Its thread never ran, so nothing waits here.
        ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  ERROR: A ZENTA Board could not be started: %s", name.GetString(),
                   error.GetErrorDescription());
        settings.SetBoardCZENTABoardPtr(board, nullptr);
        if (m_pCurrentBoard == object)
            m_pCurrentBoard = nullptr;
        delete object;
        return;
    }
    if (!m_pCurrentBoard)
        m_pCurrentBoard = object;
}

CZENTABoard* CBoardRouter::DetachBoard(int board)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CZENTABoard* object = ServiceSettings().GetBoardCZENTABoardPtr(board);
    if (!object)
        return nullptr;
    ServiceSettings().SetBoardCZENTABoardPtr(board, nullptr);
    m_stopping.insert(board);
    if (m_pCurrentBoard == object)
        m_pCurrentBoard = nullptr;
    CCriticalSectionProtectScope tool(&m_csTool);
    if (m_pToolBoard == object)
        m_pToolBoard = nullptr;
    return object;
}

void CBoardRouter::TakeBoardOffline(int board, BOARD_STATUS status)
{
    // Unlisted first, so a report that starts from now on leaves the board out and nobody makes it
    // current again; then stopped without the lock, which its thread may need to end.
    if (CZENTABoard* object = DetachBoard(board)) {
        SendCalibrationBubbleOfGoingBoard(board, object);
        EndRunningReport();
        // An open board's applications lose its tool.
        if (object->IsOpen())
            theApp_G.m_oldWndSDK.SendTool(object, 0, 0, false, 0, true, TM_UNKNOWN, false);
        object->Stop();
        object->Join();
        // The gesture thread may be waiting for the lock below while its stop waits for it.
        object->StopMultiPointGestures();
        LeaveCameraGroup(object);
        std::vector<int> linked;
        {
            CCriticalSectionProtectScope lock(&m_csBoardObjects);
            CServiceSettings& settings = ServiceSettings();
            for (int other = 1; other <= settings.GetBoardCount(); ++other) {
                CZENTABoard* pen = settings.GetBoardCZENTABoardPtr(other);
                if (!pen || pen->GetPBoard() != object)
                    continue;
                IZBConnection* port = pen->GetPort();
                if (port && port->GetProductFamily() == ZB_FAMILY_PEN_DISPLAY_SECOND)
                    linked.push_back(pen->GetBoardNumber());
                else
                    pen->SetPBoard(nullptr);
            }
        }
        // The pen display's second interface serves this board only.
        for (int pen : linked)
            TakeBoardOffline(pen, status);
        CCriticalSectionProtectScope lock(&m_csBoardObjects);
        m_stopping.erase(board);
        object->ChangeBoardStatus(status);
        {
            // The status change and the thread's last one named it the tool board again.
            CCriticalSectionProtectScope tool(&m_csTool);
            if (m_pToolBoard == object)
                m_pToolBoard = nullptr;
        }
        delete object;
    }
    FindCurrentBoard();
}

void CBoardRouter::HandleStatusChange(int board)
{
    CServiceSettings& settings = ServiceSettings();
    if (board <= settings.GetBoardCount())
        settings.LoadBoardStatus(board);
    HandleStatusChange(board, settings.GetBoardStatus(board));
}

void CBoardRouter::HandleStatusChange(int board, BOARD_STATUS status)
{
    CServiceSettings& settings = ServiceSettings();
    if (board > settings.GetBoardCount()) {
        settings.LoadNewBoard(board);
        BringBoardOnline(board);
        return;
    }
    settings.LoadBoardIsAuto(board);
    settings.LoadBoardIsHID(board);
    settings.LoadBoardIsUSB(board);
    settings.LoadBoardFriendlyPortName(board);
    if (KeptOffline(status))
        TakeBoardOffline(board, status);
    else
        BringBoardOnline(board);
}

void CBoardRouter::SetBoardStatusFromClient(int board, BOARD_STATUS status)
{
    {
        CCriticalSectionProtectScope lock(&m_csStatus);
        ServiceSettings().SetBoardStatus(board, status);
        ServiceSettings().SaveBoardStatus(board);
    }
    HandleStatusChange(board, status);
}

bool CBoardRouter::StoreOwnBoardStatus(int board, BOARD_STATUS status)
{
    CCriticalSectionProtectScope lock(&m_csStatus);
    CServiceSettings& settings = ServiceSettings();
    if (settings.GetBoardStatus(board) == BOARD_STATUS_DISABLED && status != BOARD_STATUS_DISABLED)
        return false;
    settings.SetBoardStatus(board, status);
    settings.SaveBoardStatus(board);
    return true;
}

void CBoardRouter::HandleBoardRemovalByHandle(void* handle)
{
    const int board = ServiceSettings().FindBoardNumberFromHandle(handle);
    if (board > 0)
        TakeBoardOffline(board, BOARD_STATUS_DEVICE_NOT_PRESENT);
}

void CBoardRouter::SessionBecameInactive()
{
    TakeAllBoardsOffline();
    ServiceSettings().SaveHardwareSettings();
}

unsigned long CBoardRouter::GetBoardInfo()
{
    CServiceSettings& settings = ServiceSettings();
    unsigned long mask = 0;
    unsigned long enabled = 0;
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        if (!settings.GetBoardIsEnabled(board))
            continue;
        ++enabled;
        if (board <= 16)
            mask |= 1ul << (board - 1);
    }
    return (mask << 16) | (enabled & 0xFFFF);
}

// --- power events ---

long CBoardRouter::HandlePowerChangeNotificationFromWindow(unsigned int event, long)
{
    HandlePowerEvent(event, L"WM_POWERBROADCAST - ");
    return 1;
}

unsigned long CBoardRouter::HandlePowerChangeNotificationFromService(unsigned long event, void*)
{
    HandlePowerEvent(event, L"SERVICE_CONTROL_POWEREVENT - ");
    return 0;
}

void CBoardRouter::HandlePowerEvent(unsigned long event, const wchar_t* prefix)
{
    const wchar_t* resumeName = nullptr;
    switch (event) {
    case 0:
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%sPBT_APMQUERYSUSPEND", prefix);
        TakeAllBoardsOffline();
        return;
    case 4:
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%sPBT_APMSUSPEND", prefix);
        TakeAllBoardsOffline();
        return;
    case 6:
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%sPBT_APMRESUMECRITICAL", prefix);
        TakeAllBoardsOffline();
        if (GetSessionIsActive())
            BringAllBoardsOnline();
        return;
    case 2:
        resumeName = L"PBT_APMQUERYSUSPENDFAILED";
        break;
    case 7:
        resumeName = L"PBT_APMRESUMESUSPEND";
        break;
    case 18:
        resumeName = L"PBT_APMRESUMEAUTOMATIC";
        break;
    default:
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%sPOWEREVENT : %d", prefix, static_cast<int>(event));
        return;
    }
    if (!GetSessionIsActive()) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s%s - ignored, session not active", prefix, resumeName);
        return;
    }
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s%s", prefix, resumeName);
    BringAllBoardsOnline();
}

CZENTABoard* CBoardRouter::FindCurrentBoard()
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = ServiceSettings();
    for (int board = 1; !m_pCurrentBoard && board <= settings.GetBoardCount(); ++board)
        m_pCurrentBoard = settings.GetBoardCZENTABoardPtr(board);
    return m_pCurrentBoard;
}

// --- devices ---

void CBoardRouter::HandleBoardArrival(CAtlString path)
{
    const int board = ServiceSettings().FindBoardNumberFromDevicePathAndPresent(path);
    if (board > 0 && MayComeOnline(board))
        BringBoardOnline(board);
}

void CBoardRouter::HandleBoardRemovalByDevicePath(CAtlString path)
{
    ZBDEBUGLOG(ZBLOG_DEBUG, L"HandleBoardRemovalByDevicePath Path (%s)", path.GetString());
    CAtlString translated;
    IZBEnumerator* enumerator = theApp_G.m_hal.m_pEnumerator;
    if (enumerator && enumerator->GetTranslateDevicePath(path.GetString(), translated)) {
        path = translated;
        ZBDEBUGLOG(ZBLOG_DEBUG, L"HandleBoardRemovalByDevicePath translated path (%s)", path.GetString());
    }
    CServiceSettings& settings = ServiceSettings();
    int board = settings.FindBoardNumberFromDevicePathAndPresent(path);
    if (board <= 0)
        board = settings.FindBoardNumberFromDevicePath(path);
    if (board <= 0)
        return;
    TakeBoardOffline(board, BOARD_STATUS_DEVICE_NOT_PRESENT);
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    // A board brought back on line meanwhile keeps the connection it runs on.
    if (settings.GetBoardCZENTABoardPtr(board))
        return;
    IZBConnection* connection = settings.GetBoardIZBConnectionPtr(board);
    settings.SetBoardIZBConnectionPtr(board, nullptr);
    delete connection;
}

// --- tools and state ---

unsigned short CBoardRouter::GetTool()
{
    CCriticalSectionProtectScope lock(&m_csTool);
    return m_nCurrentTool;
}

CZENTABoard* CBoardRouter::GetToolBoard()
{
    CCriticalSectionProtectScope lock(&m_csTool);
    return m_pToolBoard;
}

bool CBoardRouter::GetSessionIsActive()
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    return m_bSessionActive;
}

void CBoardRouter::SetSessionIsActive(bool active)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    m_bSessionActive = active;
}

// --- the device layer's callbacks ---

bool IsPIDForATouchDevice(unsigned short productId)
{
    static const unsigned short kNotDriven[] = {0x50, 0x52, 0x54, 0x55, 0x57, 0x58, 0x59, 0x5C, 0x5D, 0xFE};
    for (unsigned short id : kNotDriven)
        if (id == productId)
            return false;
    return true;
}

bool ZBConnect(IZBConnection* connection)
{
    if (!connection)
        return false;
    const unsigned short productId = connection->GetUSBProductID();
    if (!IsPIDForATouchDevice(productId)) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"PID 0x%x has been detected but will not be used.", productId);
        delete connection;
        return false;
    }
    CServiceSettings& settings = ServiceSettings();
    const int board = settings.FoundZENTABoard(
        connection->GetDevicePath(), connection->GetIsAutoDetected(), connection->GetIsHID(),
        connection->GetIsUSB(), connection->GetFriendlyPortName(), BOARD_STATUS_CLOSED, connection->GetUSBVersion(),
        productId, connection->GetUSBSerialNumber(), connection->GetProductFamily());
    if (board <= 0) {
        delete connection;
        return false;
    }
    CBoardRouter& router = theApp_G.m_boardRouter;
    // A board on line runs on the old connection: it is stopped first, without the lock.
    IZBConnection* old = nullptr;
    auto store = [&] {
        CCriticalSectionProtectScope lock(&router.GetBoardObjectCS());
        if (settings.GetBoardCZENTABoardPtr(board))
            return false;
        old = settings.GetBoardIZBConnectionPtr(board);
        settings.SetBoardIZBConnectionPtr(board, connection);
        return true;
    };
    if (settings.GetBoardIZBConnectionPtr(board))
        router.TakeBoardOffline(board, BOARD_STATUS_CLOSED);
    while (!store())
        router.TakeBoardOffline(board, BOARD_STATUS_CLOSED);
    if (old != connection)
        delete old;
    return true;
}

bool ZBEnumProcedureArrival(IZBConnection* connection)
{
    if (!connection)
        return true;
    const CAtlString path = connection->GetDevicePath();
    ZBDEBUGLOG(ZBLOG_DEBUG, L"HandleBoardArrival (%s)", path.GetString());
    if (ZBConnect(connection))
        theApp_G.m_boardRouter.HandleBoardArrival(path);
    return true;
}

bool HandleDeviceAddedNotification(IZBConnection* connection)
{
    return ZBEnumProcedureArrival(connection);
}

bool HandleDeviceRemovedNotification(IZBConnection* connection)
{
    if (connection) {
        // The removal destroys a record's own connection; only a stranger is ours to delete.
        const bool recorded = IsARecordsConnection(connection);
        theApp_G.m_boardRouter.HandleBoardRemovalByDevicePath(connection->GetDevicePath());
        if (!recorded)
            delete connection;
    }
    return true;
}
