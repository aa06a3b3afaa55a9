// Keeping the boards' display rectangles in step with the monitor layout (main thread).

#include <cstdio>

#include "BoardSettingFlags.h"
#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IMouse.h"
#include "ServiceLog.h"

int CBoardRouter::m_iDispayEnumNum = 0;

namespace {

bool SameRect(const tagRECT& a, const tagRECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A monitor's rectangle as the boards keep it: right and bottom exclusive, like split cells and the
// full screen, so that scaling onto it reaches the last pixel.
tagRECT MonitorRectangle(const tagMONITORINFOEX& info)
{
    tagRECT rect = info.rcMonitor;
    ++rect.right;
    ++rect.bottom;
    return rect;
}

// Stores and saves the tile's rectangle when it differs.
void UpdateRectangle(int board, int tile, const tagRECT& rect)
{
    CServiceSettings& settings = ServiceSettings();
    if (SameRect(settings.GetBoardDisplayRectangle(board, tile), rect))
        return;
    settings.SetBoardDisplayRectangle(board, rect, tile);
    settings.SaveBoardDisplayRectangle(board, tile);
}

// Swap horizontal, vertical and axis from the display's rotation: 90 degrees swaps horizontal and
// axis, 180 horizontal and vertical, 270 vertical and axis.
void ApplyOrientation(int board, DWORD orientation)
{
    const bool horizontal = orientation == 1 || orientation == 2;
    const bool vertical = orientation == 2 || orientation == 3;
    const bool axis = orientation == 1 || orientation == 3;
    CServiceSettings& settings = ServiceSettings();
    ChangeBoardFlag(settings, board, &CServiceSettings::GetBoardIsSwapHorizontal,
                    &CServiceSettings::SetBoardIsSwapHorizontal, &CServiceSettings::SaveBoardIsSwapHorizontal,
                    horizontal);
    ChangeBoardFlag(settings, board, &CServiceSettings::GetBoardIsSwapVertical,
                    &CServiceSettings::SetBoardIsSwapVertical, &CServiceSettings::SaveBoardIsSwapVertical, vertical);
    ChangeBoardFlag(settings, board, &CServiceSettings::GetBoardIsSwapAxis, &CServiceSettings::SetBoardIsSwapAxis,
                    &CServiceSettings::SaveBoardIsSwapAxis, axis);
}

}  // namespace

void CBoardRouter::UpdateDisplayInfo()
{
    if (IMouse* mouse = theApp_G.m_hal.m_pMouse)
        mouse->UpdateVirtualMouseDisplayInfo();
    CServiceSettings& settings = ServiceSettings();
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        if (!settings.GetBoardIsTiledModeOn(board)) {
            UpdateDisplayInfoOfBoard(board, 0);
        } else {
            const int tiles = settings.GetBoardTiledModeDisplaysCount(board);
            for (int tile = 0; tile < tiles; ++tile)
                if (settings.GetBoardDisplayIsOriented(board, tile) && UpdateDisplayInfoOfBoard(board, tile))
                    break;
        }
        theApp_G.m_oldWndSDK.OnDisplayChange();
    }
    // The running boards map their touches by the new rectangles and swaps.
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    for (int board = 1; board <= settings.GetBoardCount(); ++board)
        if (CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board))
            object->ReloadPointerSettings();
}

bool CBoardRouter::UpdateDisplayInfoOfBoard(int board, int tile)
{
    CServiceSettings& settings = ServiceSettings();
    const CAtlString name = settings.GetBoardDisplayName(board, tile);
    if (name.Find(L"DISPLAY_SPLIT") < 0) {
        m_iDispayEnumNum = 0;
        EnumDisplayMonitors(nullptr, nullptr, DisplayChangeEnumProc, board);
        return true;
    }
    const int rows = settings.GetDisplayRows();
    const int columns = settings.GetDisplayColumns();
    int row = 0;
    int column = 0;
    if (rows == 0 || columns == 0 || swscanf(name.GetString(), L"DISPLAY_SPLIT_%d_%d", &row, &column) != 2)
        return false;
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN) / columns;
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN) / rows;
    tagRECT rect;
    rect.left = column * width + GetSystemMetrics(SM_XVIRTUALSCREEN);
    rect.top = row * height + GetSystemMetrics(SM_YVIRTUALSCREEN);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    UpdateRectangle(board, tile, rect);
    return false;
}

BOOL CBoardRouter::DisplayChangeEnumProc(HMONITOR monitor, HDC, tagRECT*, LPARAM data)
{
    const int board = static_cast<int>(data);
    CServiceSettings& settings = ServiceSettings();
    const CAtlString name = settings.GetBoardDisplayName(board, 0);
    tagMONITORINFOEX info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfo(monitor, &info))
        return TRUE;
    const unsigned short product = settings.GetBoardUSBProductID(board);
    if (product == 0x69 || product == 0x66 || product == 0x67) {
        // These boards follow the primary monitor.
        if (info.dwFlags & 1) {
            UpdateRectangle(board, 0, MonitorRectangle(info));
            settings.SetBoardDisplayName(board, info.szDevice, 0);
            settings.SaveBoardDisplayName(board, 0);
        }
        return TRUE;
    }
    if (info.szDevice != name)
        return TRUE;
    const bool tiled = settings.GetBoardIsTiledModeOn(board);
    if (!tiled)
        UpdateRectangle(board, 0, MonitorRectangle(info));
    else if (settings.GetBoardDisplayIsOriented(board, m_iDispayEnumNum))
        UpdateRectangle(board, m_iDispayEnumNum, MonitorRectangle(info));
    _devicemode mode;
    if (EnumDisplaySettings(info.szDevice.GetString(), 0xFFFFFFFF, &mode) && settings.GetBoardIsSwapAuto(board))
        ApplyOrientation(board, mode.dmDisplayOrientation);
    if (!tiled)
        return FALSE;
    ++m_iDispayEnumNum;
    return TRUE;
}

bool CBoardRouter::GetDisplayResolution(unsigned short* width, unsigned short* height, int* left, int* top)
{
    tagRECT rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (CZENTABoard* board = FindCurrentBoard())
        rect = ServiceSettings().GetBoardDisplayRectangle(board->GetBoardNumber(), 0);
    bool filled = false;
    if (width && height) {
        *width = static_cast<unsigned short>(rect.right - rect.left);
        *height = static_cast<unsigned short>(rect.bottom - rect.top);
        filled = true;
    }
    if (left && top) {
        *left = rect.left;
        *top = rect.top;
        filled = true;
    }
    return filled;
}

void CBoardRouter::OnQueryDisplayOffset(int board, int* left, int* top)
{
    if (!left || !top)
        return;
    const tagRECT rect = ServiceSettings().GetBoardDisplayRectangle(board, 0);
    *left = rect.left;
    *top = rect.top;
}

void CBoardRouter::OnQueryDisplaySize(int board, unsigned short* width, unsigned short* height)
{
    if (!width || !height)
        return;
    const tagRECT rect = ServiceSettings().GetBoardDisplayRectangle(board, 0);
    *width = static_cast<unsigned short>(rect.right - rect.left);
    *height = static_cast<unsigned short>(rect.bottom - rect.top);
}

void CBoardRouter::OnDisplaySleep(bool sleep)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"OnDisplaySleep");
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = ServiceSettings();
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
        if (object && settings.GetBoardIsProjected(board))
            object->OnDisplaySleep(sleep);
    }
}
