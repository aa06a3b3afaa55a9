// Display rectangles, display names and orientation points of the board records, with the
// displays of tiled mode, and the edge-orientation files.

#include "CServiceSettings.h"

#include <algorithm>
#include <cstdint>

#include "DesktopSettingsCalls.h"
#include "EdgeCorrectionFile.h"
#include "GuardedText.h"

namespace {

// Under the list lock: single(record) for a board out of tiled mode, tiled(info) for a
// valid display of a tiled board; nothing for an unknown board or display.
template <class Single, class Tiled>
void ForDisplay(CServiceSettings& settings, int board, int display, Single single, Tiled tiled)
{
    CCriticalSectionProtectScope scope(&settings.BoardListLock());
    CBoardSettings* record = settings.GetBoardSettings(board);
    if (record == nullptr)
        return;
    if (!record->m_IsTiledModeOn.Get()) {
        single(*record);
        return;
    }
    if (DISPLAYINFO* info = record->TiledDisplay(display))
        tiled(*info);
}

int64_t GridSize(int width, int height)
{
    return static_cast<int64_t>(width) * height;
}

// A grid the point tables can hold.
bool GridFits(int width, int height)
{
    return GridSize(width, height) <= kMaxOrientPoints;
}

CAtlString DisplaySubsection(int display)
{
    CAtlString subsection;
    subsection.Format(L"Display%d", display);
    return subsection;
}

// The store section of a board's points: its own section, or its display's subsection in tiled mode.
CAtlString PointsSubsection(bool tiled, int display)
{
    return tiled ? DisplaySubsection(display) : CAtlString();
}

CAtlString PointKey(int index, const wchar_t* field)
{
    CAtlString key;
    key.Format(L"Point%d%s", index, field);
    return key;
}

const wchar_t* const kPointFields[] = {L"X", L"Y", L"RX", L"RY"};

}  // namespace

// ---- rectangles ----

int CServiceSettings::GetBoardDisplayRectangles(int board, CAtlArray<_BOARD_RECT>& rectangles)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return static_cast<int>(rectangles.GetCount());
    if (!record->m_IsTiledModeOn.Get()) {
        rectangles.Add(_BOARD_RECT{record->m_DisplayRect.Get(), kSingleDisplayIndex});
    } else if (record->m_TiledModeDisplays) {
        for (int display = 0; display < record->m_TiledModeDisplaysCount.Get(); ++display) {
            const DISPLAYINFO* info = record->TiledDisplay(display);
            if (info != nullptr && info->bOriented)
                rectangles.Add(_BOARD_RECT{info->DisplayRect, display});
        }
    }
    return static_cast<int>(rectangles.GetCount());
}

void CServiceSettings::SaveBoardDisplayRectangle(int board, int display)
{
    ForDisplay(
        *this, board, display, [&](CBoardSettings& record) { record.m_DisplayRect.Write(board); },
        [&](DISPLAYINFO& info) {
            const tagRECT rect = info.bOriented ? info.DisplayRect : tagRECT{0, 0, 0, 0};
            const CAtlString subsection = DisplaySubsection(display);
            SaveBoardInt(board, L"DisplayTop", rect.top, subsection);
            SaveBoardInt(board, L"DisplayLeft", rect.left, subsection);
            SaveBoardInt(board, L"DisplayBottom", rect.bottom, subsection);
            SaveBoardInt(board, L"DisplayRight", rect.right, subsection);
        });
}

void CServiceSettings::LoadBoardDisplayRectangle(int board, int display)
{
    ForDisplay(
        *this, board, display, [&](CBoardSettings& record) { record.m_DisplayRect.Read(board); },
        [&](DISPLAYINFO& info) {
            const CAtlString subsection = DisplaySubsection(display);
            tagRECT rect;
            rect.top = LoadBoardInt(board, L"DisplayTop", 0, subsection);
            rect.left = LoadBoardInt(board, L"DisplayLeft", 0, subsection);
            rect.bottom = LoadBoardInt(board, L"DisplayBottom", GetSystemMetrics(SM_CYSCREEN), subsection);
            rect.right = LoadBoardInt(board, L"DisplayRight", GetSystemMetrics(SM_CXSCREEN), subsection);
            info.DisplayRect = rect;
        });
}

// ---- names ----

CAtlString CServiceSettings::GetBoardDisplayName(int board, int display)
{
    CAtlString name = CBoardSettings::GetDefaultMonitorName();
    ForDisplay(
        *this, board, display, [&](CBoardSettings& record) { name = OwnCopy(record.m_DisplayName.Get()); },
        [&](DISPLAYINFO& info) {
            info.bOriented = !info.DisplayName.IsEmpty();
            name = OwnCopy(info.DisplayName);
        });
    return name;
}

void CServiceSettings::SetBoardDisplayName(int board, CAtlString name, int display)
{
    ForDisplay(
        *this, board, display, [&](CBoardSettings& record) { record.m_DisplayName.Set(OwnCopy(name)); },
        [&](DISPLAYINFO& info) {
            info.DisplayName = OwnCopy(name);
            info.bOriented = !name.IsEmpty();
        });
}

void CServiceSettings::SaveBoardDisplayName(int board, int display)
{
    ForDisplay(
        *this, board, display, [&](CBoardSettings& record) { record.m_DisplayName.Write(board); },
        [&](DISPLAYINFO&) {
            const CAtlString name = GetBoardDisplayName(board, display);
            const CAtlString subsection = DisplaySubsection(display);
            SaveBoardString(board, L"DisplayName", name, subsection);
            SaveBoardInt(board, L"bOriented", name.IsEmpty() ? 0 : 1, subsection);
        });
}

void CServiceSettings::LoadBoardDisplayName(int board, int display)
{
    ForDisplay(
        *this, board, display, [&](CBoardSettings& record) { record.m_DisplayName.Read(board); },
        [&](DISPLAYINFO& info) {
            info.DisplayName = LoadBoardString(board, L"DisplayName", CAtlString(), DisplaySubsection(display));
            info.bOriented = !info.DisplayName.IsEmpty();
        });
}

// ---- orientation points ----

bool CServiceSettings::GetBoardOrientationPoints(int board, int* width, int* height, tagCORRECTINFO* points,
                                                 int display)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr || width == nullptr || height == nullptr)
        return false;
    *width = record->m_OrientPointsWidth.Get();
    *height = record->m_OrientPointsHeight.Get();
    const int64_t count = GridSize(*width, *height);
    if (count <= 0 || !GridFits(*width, *height))
        return false;
    if (!record->m_IsTiledModeOn.Get()) {
        if (points != nullptr)
            std::copy(record->m_OrientPoints, record->m_OrientPoints + count, points);
        return true;
    }
    const DISPLAYINFO* info = record->TiledDisplay(display);
    if (info == nullptr || !info->bOriented || points == nullptr)
        return false;
    std::copy(info->OrientPoints, info->OrientPoints + count, points);
    return true;
}

void CServiceSettings::SetBoardOrientationPoints(int board, int width, int height, const tagCORRECTINFO* points,
                                                 int display)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    // A grid larger than the tables is refused as a whole.
    if (record == nullptr || !GridFits(width, height))
        return;
    record->m_bOrientPointsChanged = true;
    record->m_OrientPointsWidth.Set(width);
    record->m_OrientPointsHeight.Set(height);
    const int64_t count = GridSize(width, height);
    if (count <= 0 || points == nullptr)
        return;
    if (!record->m_IsTiledModeOn.Get()) {
        std::copy(points, points + count, record->m_OrientPoints);
        return;
    }
    DISPLAYINFO* info = record->TiledDisplay(display);
    if (info == nullptr)
        return;
    std::copy(points, points + count, info->OrientPoints);
    info->bOriented = true;
}

void CServiceSettings::SaveBoardOrientationPoints(int board, int display)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    const bool tiled = record->m_IsTiledModeOn.Get();
    // One changed flag serves all displays of a tiled board: it is cleared only once the last
    // display has been saved, so that every display's points are written.
    const bool lastDisplay = !tiled || display >= record->m_TiledModeDisplaysCount.Get() - 1;
    int width = 0;
    int height = 0;
    tagCORRECTINFO points[kMaxOrientPoints];
    if (!GetBoardOrientationPoints(board, &width, &height, points, display)) {
        if (tiled) {
            if (lastDisplay)
                record->m_bOrientPointsChanged = false;
            return;
        }
        record->m_OrientPointsWidth.Write(board);
        record->m_OrientPointsHeight.Write(board);
        return;
    }
    record->m_OrientPointsWidth.Write(board);
    record->m_OrientPointsHeight.Write(board);
    if (!record->m_bOrientPointsChanged)
        return;
    if (lastDisplay)
        record->m_bOrientPointsChanged = false;
    const CAtlString subsection = PointsSubsection(tiled, display);
    const int count = static_cast<int>(GridSize(width, height));
    for (int k = 0; k < count; ++k) {
        const int32_t values[] = {points[k].x, points[k].y, points[k].rx, points[k].ry};
        for (int field = 0; field < 4; ++field)
            SaveBoardInt(board, PointKey(k, kPointFields[field]), values[field], subsection);
    }
}

void CServiceSettings::LoadBoardOrientationPoints(int board, int display)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    record->m_OrientPointsWidth.Read(board);
    record->m_OrientPointsHeight.Read(board);
    const int width = record->m_OrientPointsWidth.Get();
    const int height = record->m_OrientPointsHeight.Get();
    // An empty grid, or one larger than the tables, leaves the board without points.
    if (GridSize(width, height) < 1 || !GridFits(width, height)) {
        SetBoardOrientationPoints(board, 0, 0, nullptr, 0);
        record->m_bOrientPointsChanged = false;
        return;
    }
    const bool tiled = record->m_IsTiledModeOn.Get();
    // A tiled display without a name was saved without points: it stays without them.
    if (tiled) {
        const DISPLAYINFO* info = record->TiledDisplay(display);
        if (info == nullptr || !info->bOriented) {
            record->m_bOrientPointsChanged = false;
            return;
        }
    }
    const CAtlString subsection = PointsSubsection(tiled, display);
    tagCORRECTINFO points[kMaxOrientPoints] = {};
    const int count = static_cast<int>(GridSize(width, height));
    for (int k = 0; k < count; ++k) {
        points[k].x = LoadBoardInt(board, PointKey(k, L"X"), 0, subsection);
        points[k].y = LoadBoardInt(board, PointKey(k, L"Y"), 0, subsection);
        points[k].rx = LoadBoardInt(board, PointKey(k, L"RX"), 0, subsection);
        points[k].ry = LoadBoardInt(board, PointKey(k, L"RY"), 0, subsection);
    }
    SetBoardOrientationPoints(board, width, height, points, display);
    record->m_bOrientPointsChanged = false;
}

void CServiceSettings::DeleteBoardOrientationPoints(int board, int width, int height, int display)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    SetBoardOrientationPoints(board, 0, 0, nullptr, 0);
    if (GridSize(width, height) < 1)
        return;
    // No more points than the tables hold are ever stored.
    const int count = static_cast<int>(std::min<int64_t>(GridSize(width, height), kMaxOrientPoints));
    const CAtlString subsection = PointsSubsection(record->m_IsTiledModeOn.Get(), display);
    for (int k = 0; k < count; ++k) {
        for (const wchar_t* field : kPointFields)
            DeleteBoardInt(board, PointKey(k, field), subsection);
    }
    DeleteBoardInt(board, L"OrientPointsHeight", CAtlString());
    DeleteBoardInt(board, L"OrientPointsWidth", CAtlString());
}

// ---- tiled mode ----

void CServiceSettings::SetBoardTiledModeDisplaysCount(int board, int count)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    // The count is held to its limits (see SettingLimits.h) before it sizes the array.
    record->m_TiledModeDisplays.reset();
    record->m_TiledModeDisplaysCount.Set(count);
    record->m_TiledModeDisplays.emplace(static_cast<size_t>(record->m_TiledModeDisplaysCount.Get()));
}

// ---- edge orientation ----

void CServiceSettings::SaveBoardEdgeOrientPoints(int board)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    const CAtlArray<tagPOINT>* const edges[kEdgeSectionCount] = {
        &record->m_EdgeOrientLeft, &record->m_EdgeOrientBottom, &record->m_EdgeOrientRight,
        &record->m_EdgeOrientTop};
    WriteEdgeCorrectionFile(GetEdgeCorrectionFilePath(board), record->m_EdgeOrientUSBSerialNumber.Get(), edges);
}

void CServiceSettings::LoadBoardEdgeOrientPoints(int board)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    CAtlArray<tagPOINT>* const edges[kEdgeSectionCount] = {&record->m_EdgeOrientLeft, &record->m_EdgeOrientBottom,
                                                           &record->m_EdgeOrientRight, &record->m_EdgeOrientTop};
    ReadEdgeCorrectionFile(GetEdgeCorrectionFilePath(board), edges);
}
