// Least forms of the service-wide, display, orientation and tool operations that the board list
// calls; the sources of those values replace this file.
#include "CServiceSettings.h"

void CServiceSettings::InitializeServiceKey()
{
    m_strServiceKey = L"Software\\ZENTA Technologies\\ZENTA Board Drivers";
}

void CServiceSettings::LoadMachineSettings()
{
}

void CServiceSettings::SaveMachineSettings()
{
}

void CServiceSettings::SetTouchHold(int)
{
}

void CServiceSettings::SaveTouchHold()
{
}

void CServiceSettings::SetEnableVTPCDriver(int)
{
}

void CServiceSettings::SaveEnableVTPCDriver()
{
}

bool CServiceSettings::GetCalligraphicInkDefault()
{
    return false;
}

CAtlString CServiceSettings::GetProfileFile()
{
    return CAtlString();
}

void CServiceSettings::SetTraceFlags(unsigned long flags)
{
    m_ulTraceFlags.store(flags);
}

void CServiceSettings::SetBoardTiledModeDisplaysCount(int board, int count)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board)) {
        const int displays = count < 0 ? 0 : count;
        record->m_TiledModeDisplaysCount.Set(displays);
        record->m_TiledModeDisplays.emplace(static_cast<size_t>(displays));
    }
}

bool CServiceSettings::GetBoardOrientationPoints(int board, int* width, int* height, tagCORRECTINFO* points, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (!record || !width || !height)
        return false;
    *width = record->m_OrientPointsWidth;
    *height = record->m_OrientPointsHeight;
    const int count = *width * *height;
    if (count <= 0 || count > kMaxOrientPoints)
        return false;
    if (points)
        std::copy(record->m_OrientPoints, record->m_OrientPoints + count, points);
    return true;
}

void CServiceSettings::SetBoardOrientationPoints(int board, int width, int height, const tagCORRECTINFO* points, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (!record)
        return;
    record->m_bOrientPointsChanged = true;
    record->m_OrientPointsWidth.Set(width);
    record->m_OrientPointsHeight.Set(height);
    const int count = width * height;
    if (points && count > 0 && count <= kMaxOrientPoints)
        std::copy(points, points + count, record->m_OrientPoints);
}

void CServiceSettings::SaveBoardDisplayRectangle(int board, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board))
        record->m_DisplayRect.Write(board);
}

void CServiceSettings::SaveBoardDisplayName(int board, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board))
        record->m_DisplayName.Write(static_cast<unsigned short>(board));
}

void CServiceSettings::SaveBoardOrientationPoints(int board, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board)) {
        record->m_OrientPointsWidth.Write(static_cast<unsigned short>(board));
        record->m_OrientPointsHeight.Write(static_cast<unsigned short>(board));
    }
}

void CServiceSettings::LoadBoardDisplayRectangle(int board, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board))
        record->m_DisplayRect.Read(board);
}

void CServiceSettings::LoadBoardDisplayName(int board, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board))
        record->m_DisplayName.Read(static_cast<unsigned short>(board));
}

void CServiceSettings::LoadBoardOrientationPoints(int board, int)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board)) {
        record->m_OrientPointsWidth.Read(static_cast<unsigned short>(board));
        record->m_OrientPointsHeight.Read(static_cast<unsigned short>(board));
    }
}

void CServiceSettings::SaveBoardEdgeOrientPoints(int)
{
}

void CServiceSettings::LoadBoardEdgeOrientPoints(int)
{
}

void CServiceSettings::GetDefaultToolXML(int, CAtlString& defaultXML, CAtlString& key)
{
    defaultXML = L"<no_tool />";
    key.Empty();
}

void CServiceSettings::SetToolXML(int board, int tool, CAtlString xml)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record && tool >= 0 && tool < kToolSlotCount)
        record->m_ToolXML[tool].Set(xml);
}

void CServiceSettings::LoadBoardButtonActionReg(int board, int button, bool projected)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (!record || button < 0 || button >= kButtonSlotCount)
        return;
    (projected ? record->m_ButtonProjected : record->m_ButtonNonprojected)[button].Read(
        static_cast<unsigned short>(board));
}
