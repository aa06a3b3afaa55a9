// A board's identity and geometry as the SDK asks for them: connection facts, the current board,
// tiled mode and its tiles, the display layout, one display's orientation data, the calibration
// rectangle, capabilities, and boards added on a serial port.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CBoardZBSDKServer.h"
#include "PathHelpers.h"
#include "SdkBoardAccess.h"
#include "ServiceLog.h"
#include "SettingsStore.h"

namespace {

using sdkboards::IsKnownBoard;
using sdkboards::CopyOut;
using sdkboards::NotifyRouter;
using sdkboards::WithBoardObject;

constexpr int kStatusNotice = 16;

// A display of the board: display 0, or one of its tiles.
bool IsBoardDisplay(int board, int display)
{
    const int count = ServiceSettings().GetBoardTiledModeDisplaysCount(board);
    return board >= 1 && IsKnownBoard(board) && display >= 0 && (display == 0 || display < count);
}

// A path that resolves to a terminal: a character device that answers as one.
bool IsTerminalPath(const wchar_t* path)
{
    if (!path || path[0] != L'/')
        return false;
    const CAtlStringA narrow = MakeUTF8StringFromUnicodeString(CAtlString(path));
    struct stat status;
    if (stat(narrow, &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    const int descriptor = open(narrow, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool terminal = isatty(descriptor) == 1;
    close(descriptor);
    return terminal;
}

int LowHalfOf(unsigned int value)
{
    return static_cast<int>(value & 0xFFFFu);
}

}  // namespace

int CBoardZBSDKServer::OnGetCurrentBoard()
{
    CBoardRouter& router = theApp_G.m_boardRouter;
    CCriticalSectionProtectScope boards(&router.GetBoardObjectCS());
    CZENTABoard* current = router.FindCurrentBoard();
    return current ? current->GetBoardNumber() : 0;
}

void CBoardZBSDKServer::OnOrientDisplayRowsColumns(int rows, int columns)
{
    ServiceSettings().SetDisplayRows(rows);
    ServiceSettings().SaveDisplayRows();
    ServiceSettings().SetDisplayColumns(columns);
    ServiceSettings().SaveDisplayColumns();
    for (int board = 1; board <= ServiceSettings().GetBoardCount(); ++board)
        NotifyRouter(board, 60);
}

void CBoardZBSDKServer::OnGetOrientDisplayRowsColumns(int& rows, int& columns)
{
    rows = ServiceSettings().GetDisplayRows();
    columns = ServiceSettings().GetDisplayColumns();
}

int CBoardZBSDKServer::OnGetBoardIsAuto(int board)
{
    return ServiceSettings().GetBoardIsAuto(board) ? 1 : 0;
}

int CBoardZBSDKServer::OnGetBoardFirmwareVer(int board)
{
    return LowHalfOf(ServiceSettings().GetLumetaVersion(board));
}

int CBoardZBSDKServer::OnGetBoardIsUSB(int board)
{
    return ServiceSettings().GetBoardIsUSB(board) ? 1 : 0;
}

int CBoardZBSDKServer::OnGetBoardUSBDongleVer(int board)
{
    return LowHalfOf(ServiceSettings().GetBoardUSBDongleVer(board));
}

int CBoardZBSDKServer::OnGetBoardUSBProductID(int board)
{
    return LowHalfOf(ServiceSettings().GetBoardUSBProductID(board));
}

void CBoardZBSDKServer::OnGetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name)
{
    CopyOut(ServiceSettings().GetBoardFriendlyPortName(board), name);
}

int CBoardZBSDKServer::OnAddBoardOnComPortRequestW(const wchar_t* path)
{
    if (!IsTerminalPath(path)) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK add board on port refused: %s", path ? path : L"");
        return 0;
    }
    CServiceSettings& s = ServiceSettings();
    const CAtlString devicePath(path);
    const int known = s.FindBoardNumberFromDevicePath(devicePath);
    if (known > 0) {
        const BOARD_STATUS status = s.GetBoardStatus(known);
        if (status != BOARD_STATUS_OPEN && status != BOARD_STATUS_ANALYSING_DATA) {
            s.SetBoardStatus(known, BOARD_STATUS_CLOSED);
            s.SaveBoardStatus(known);
            NotifyRouter(known, kStatusNotice);
        }
        return known;
    }
    const int board = s.FoundZENTABoard(devicePath, false, false, false, devicePath, BOARD_STATUS_CLOSED, 0, 0,
                                        CAtlString(), ZB_PRODUCT_FAMILY(3));
    if (board > 0)
        NotifyRouter(board, kStatusNotice);
    return board > 0 ? board : 0;
}

void CBoardZBSDKServer::OnSetTiledMode(int board, int mode)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK set tiled mode - board %d, mode %d", board, mode);
    ServiceSettings().SetBoardIsTiledModeOn(board, mode != 0);
    ServiceSettings().SaveBoardIsTiledModeOn(board);
    NotifyRouter(board, 45);
}

int CBoardZBSDKServer::OnGetTiledMode(int board)
{
    return ServiceSettings().GetBoardIsTiledModeOn(board) ? 1 : 0;
}

void CBoardZBSDKServer::OnNewTiledModeRecord(int board, int displays)
{
    ServiceSettings().NewTiledModeRecord(board, displays);
}

void CBoardZBSDKServer::OnSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W* info)
{
    if (!info)
        return;
    const int board = info->m_boardNumber;
    const int display = info->m_displayNumber;
    if (!IsBoardDisplay(board, display)) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK display orientation data refused - board %d, display %d", board, display);
        return;
    }
    CServiceSettings& s = ServiceSettings();
    SettingsBatch batch;  // one write of the settings file for the name, points and rectangle
    wchar_t name[ZBSDK_DISPLAY_NAME_LENGTH] = {};
    info->GetDisplayNameW(name);
    s.SetBoardDisplayName(board, CAtlString(name), display);
    s.SaveBoardDisplayName(board, display);

    const int width = info->m_horizontalCount;
    const int height = info->m_verticalCount;
    if (width >= 0 && height >= 0 && static_cast<long long>(width) * height <= ZBSDK_MAX_ORIENT_POINTS) {
        tagCORRECTINFO points[ZBSDK_MAX_ORIENT_POINTS] = {};
        for (int i = 0; i < width * height; ++i) {
            const tagZBSDK_ORIENT_PTS& p = info->m_points[i];
            points[i] = tagCORRECTINFO{p.X, p.Y, p.RX, p.RY};
        }
        s.SetBoardOrientationPoints(board, width, height, points, display);
        s.SaveBoardOrientationPoints(board, display);
    } else {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK orientation points refused (board %d): %d x %d", board, width, height);
    }

    const int32_t sdk[4] = {info->m_top, info->m_left, info->m_bottom, info->m_right};
    tagRECT rect;
    SetTransformedDisplayRect(sdk, rect);
    s.SetBoardDisplayRectangle(board, rect, display);
    s.SaveBoardDisplayRectangle(board, display);
    batch.Finish();
    NotifyRouter(board, 52);
}

void CBoardZBSDKServer::OnSetBoardOrientAllow80(int board, int flag)
{
    if (!IsKnownBoard(board))
        return;
    ServiceSettings().SetBoardOrientAllow80Pt(board, flag != 0);
    ServiceSettings().SaveBoardOrientAllow80Pt(board);
}

int CBoardZBSDKServer::OnGetBoardOrientAllow80(int board)
{
    return IsKnownBoard(board) && ServiceSettings().GetBoardOrientAllow80Pt(board) ? 1 : 0;
}

void CBoardZBSDKServer::OnGetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path)
{
    CopyOut(IsKnownBoard(board) ? ServiceSettings().GetBoardPath(board) : CAtlString(), path);
}

void CBoardZBSDKServer::OnGetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnGetBoardSerialNumberW - Board %d", board);
    CopyOut(IsKnownBoard(board) ? ServiceSettings().GetBoardUSBSerialNumber(board) : CAtlString(), serial);
}

int CBoardZBSDKServer::OnGetBoardTiledModeTileCount(int board)
{
    return IsKnownBoard(board) ? ServiceSettings().GetBoardTiledModeDisplaysCount(board) : 0;
}

void CBoardZBSDKServer::OnGetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right)
{
    if (!IsBoardDisplay(board, tile))
        return;
    int32_t sdk[4] = {};
    GetTransformedDisplayRect(ServiceSettings().GetBoardDisplayRectangle(board, tile), sdk);
    top = sdk[0];
    left = sdk[1];
    bottom = sdk[2];
    right = sdk[3];
}

void CBoardZBSDKServer::OnSetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right)
{
    const int32_t sdk[4] = {top, left, bottom, right};
    tagRECT rect;
    SetTransformedDisplayRect(sdk, rect);
    ServiceSettings().SetBoardCalibrationRectangle(board, rect);
    ServiceSettings().SaveBoardCalibrationRectangle(board);
}

void CBoardZBSDKServer::OnGetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right)
{
    if (!IsKnownBoard(board))
        return;
    int32_t sdk[4] = {};
    GetTransformedDisplayRect(ServiceSettings().GetBoardCalibrationRectangle(board), sdk);
    top = sdk[0];
    left = sdk[1];
    bottom = sdk[2];
    right = sdk[3];
}

void CBoardZBSDKServer::OnGetBoardCapabilities(int clientId, int board, ZBSDK_BOARD_CAPABILITIES capability)
{
    const int asked = static_cast<int>(capability);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnGetBoardCapabilities - id %d, board %d, capability %d", clientId, board, asked);
    int value = 0;
    if (IsKnownBoard(board)) {
        WithBoardObject(board, [&](CZENTABoard& object) {
            switch (asked) {
            case ZBSDK_BC_DUAL_TOUCH:
                value = object.GetCapabilityDualTouch();
                break;
            case ZBSDK_BC_25_POINT_CALIBRATION:
                value = object.GetCapability25PtCalibration();
                break;
            case ZBSDK_BC_ASIC_CAMERA:
                value = object.GetCapabilityAsicCameraImplementation();
                break;
            case ZBSDK_BC_PROXIMITY:
                value = object.GetCapabilityProximityImplementation();
                break;
            default:
                break;
            }
        });
    }
    SendOnBoardCapabilities(clientId, board, capability, value);
}
