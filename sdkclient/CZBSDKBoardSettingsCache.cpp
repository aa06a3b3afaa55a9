#include "CZBSDKBoardSettingsCache.h"

#include <algorithm>

namespace {

constexpr uint8_t kModelOfUnknownBoard = 133;

}  // namespace

tagZBSDK_BOARD_SETTINGS CZBSDKBoardSettingsCache::DefaultRecord(int board)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = board;
    record.modelNumber = kModelOfUnknownBoard;
    record.status = ZB_BOARD_DEVICE_NOT_PRESENT;
    record.isProjected = true;
    return record;
}

void CZBSDKBoardSettingsCache::Forget()
{
    m_received = false;
    CCriticalSectionProtectScope guard(&m_lock);
    m_records.clear();
}

void CZBSDKBoardSettingsCache::Replace(const Records& records)
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_records = records;
}

tagZBSDK_BOARD_SETTINGS CZBSDKBoardSettingsCache::Find(int board)
{
    tagZBSDK_BOARD_SETTINGS record;
    return FindCached(board, &record) ? record : DefaultRecord(board);
}

bool CZBSDKBoardSettingsCache::FindCached(int board, tagZBSDK_BOARD_SETTINGS* record)
{
    CCriticalSectionProtectScope guard(&m_lock);
    auto found = std::find_if(m_records.begin(), m_records.end(),
                              [board](const tagZBSDK_BOARD_SETTINGS& r) { return r.boardNumber == board; });
    if (found == m_records.end())
        return false;
    *record = *found;
    return true;
}

int CZBSDKBoardSettingsCache::Count()
{
    CCriticalSectionProtectScope guard(&m_lock);
    return static_cast<int>(m_records.size());
}

int CZBSDKBoardSettingsCache::ConnectedCount()
{
    CCriticalSectionProtectScope guard(&m_lock);
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(), [](const tagZBSDK_BOARD_SETTINGS& r) {
        return r.status == ZB_BOARD_OPEN || r.status == ZB_BOARD_CALIBRATION_NEEDED ||
               r.status == ZB_BOARD_OPEN_PRIVATE || r.status == ZB_BOARD_LIMITED_FUNCTIONALITY;
    }));
}
