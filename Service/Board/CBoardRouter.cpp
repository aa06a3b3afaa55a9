#include "CBoardRouter.h"

#include <new>

#include "CExceptionBase.h"
#include "CGlobals.h"
#include "CZBConnection.h"
#include "CZENTABoard.h"
#include "IZBConnection.h"
#include "IZBEnumerator.h"
#include "ServiceLog.h"

namespace {

CServiceSettings& Settings()
{
    return theApp_G.m_serviceSettings;
}

// Statuses from which neither the "all" nor the arrival path brings a board on line.
bool KeptOffline(BOARD_STATUS status)
{
    return status == BOARD_STATUS_DEVICE_NOT_PRESENT || status == BOARD_STATUS_DISABLED;
}

bool MayComeOnline(int board)
{
    return Settings().GetBoardIsEnabled(board) && !KeptOffline(Settings().GetBoardStatus(board));
}

// Waits for a diagnostic report under way, so that no report reads a board that is going. The
// report thread never takes the board-object lock, so this may wait while holding it.
void EndRunningReport()
{
    CWritingReportThread& report = theApp_G.m_reportThread;
    if (report.IsRunning()) {
        report.Stop();
        report.Join();
    }
}

}  // namespace

CBoardRouter::CBoardRouter() : m_bSessionActive(true) {}

CBoardRouter::~CBoardRouter() = default;

// --- on line and off line ---

void CBoardRouter::BringAllBoardsOnline()
{
    for (int board = 1; board <= Settings().GetBoardCount(); ++board)
        if (MayComeOnline(board))
            BringBoardOnline(board);
}

void CBoardRouter::TakeAllBoardsOffline()
{
    for (int board = 1; board <= Settings().GetBoardCount(); ++board)
        TakeBoardOffline(board, BOARD_STATUS_CLOSED);
}

void CBoardRouter::BringBoardOnline(int board)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = Settings();
    if (board < 1 || board > settings.GetBoardCount())
        return;
    if (!settings.GetBoardIZBConnectionPtr(board)) {
        // A board entered by hand on a serial port.
        tagZBCONNECTIONINFO info;
        info.m_nPortType = ZB_PORT_SERIAL;
        info.m_strDevicePath = settings.GetBoardPath(board);
        info.m_strFriendlyPortName = settings.GetBoardFriendlyPortName(board);
        settings.SetBoardIZBConnectionPtr(board, CreateIZBConnection(&info));
    }
    const CAtlString name = settings.GetBoardFriendlyPortName(board);
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    if (!object) {
        try {
            object = new CZENTABoard(board);
        } catch (CExceptionBase& error) {
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  ERROR: A ZENTA Board could not be created: %s", name.GetString(),
                       error.GetErrorDescription());
        } catch (std::bad_alloc&) {
        }
    }
    if (!object) {
        ZBDEBUGLOG(ZBLOG_SERVICE,
                   L"%s: ERROR: A ZENTA Board product could not be started because of insufficient available memory.",
                   name.GetString());
        return;
    }
    settings.SetBoardCZENTABoardPtr(board, object);
    try {
        object->Start();
    } catch (CExceptionBase& error) {
        ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  ERROR: A ZENTA Board could not be started: %s", name.GetString(),
                   error.GetErrorDescription());
    }
    if (!m_pCurrentBoard)
        m_pCurrentBoard = object;
}

void CBoardRouter::TakeBoardOffline(int board, BOARD_STATUS status)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = Settings();
    if (CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board)) {
        // Unlisted first, so a report that starts from now on leaves the board out; a report that
        // took it already has ended before the board is closed.
        settings.SetBoardCZENTABoardPtr(board, nullptr);
        EndRunningReport();
        object->Stop();
        object->Join();
        if (m_pCurrentBoard == object)
            m_pCurrentBoard = nullptr;
        object->ChangeBoardStatus(status);
        {
            CCriticalSectionProtectScope tool(&m_csTool);
            if (m_pToolBoard == object)
                m_pToolBoard = nullptr;
        }
        delete object;
    }
    FindCurrentBoard();
}

CZENTABoard* CBoardRouter::FindCurrentBoard()
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = Settings();
    for (int board = 1; !m_pCurrentBoard && board <= settings.GetBoardCount(); ++board)
        m_pCurrentBoard = settings.GetBoardCZENTABoardPtr(board);
    return m_pCurrentBoard;
}

// --- devices ---

void CBoardRouter::HandleBoardArrival(CAtlString path)
{
    const int board = Settings().FindBoardNumberFromDevicePathAndPresent(path);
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
    CServiceSettings& settings = Settings();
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

void CBoardRouter::HandleToolChange(CZENTABoard* board, unsigned short tool, unsigned short, int, bool, int, bool,
                                    _TOOL_MODE, bool)
{
    CCriticalSectionProtectScope lock(&m_csTool);
    m_pToolBoard = board;
    m_nCurrentTool = tool;
    // Sending the newest tool to the SDK clients belongs to the SDK server.
}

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
    CServiceSettings& settings = Settings();
    const int board = settings.FoundZENTABoard(
        connection->GetDevicePath(), connection->GetIsAutoDetected(), connection->GetIsHID(),
        connection->GetIsUSB(), connection->GetFriendlyPortName(), BOARD_STATUS_CLOSED, connection->GetUSBVersion(),
        productId, connection->GetUSBSerialNumber(), connection->GetProductFamily());
    if (board <= 0) {
        delete connection;
        return false;
    }
    CBoardRouter& router = theApp_G.m_boardRouter;
    CCriticalSectionProtectScope lock(&router.GetBoardObjectCS());
    // A board on line runs on the old connection: stop it first.
    if (settings.GetBoardCZENTABoardPtr(board))
        router.TakeBoardOffline(board, BOARD_STATUS_CLOSED);
    IZBConnection* old = settings.GetBoardIZBConnectionPtr(board);
    settings.SetBoardIZBConnectionPtr(board, connection);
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
        theApp_G.m_boardRouter.HandleBoardRemovalByDevicePath(connection->GetDevicePath());
        delete connection;
    }
    return true;
}
