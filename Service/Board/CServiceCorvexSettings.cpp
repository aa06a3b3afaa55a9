#include "CServiceCorvexSettings.h"

#include "CServiceSettings.h"

int CServiceCorvexSettings::GetBoardIntSetting(SETTING setting, const CAtlString& boardId)
{
    // A board that was on this port before keeps its record: the one present is this board's.
    int board = m_settings.FindBoardNumberFromDevicePathAndPresent(boardId);
    if (board <= 0)
        board = m_settings.FindBoardNumberFromDevicePath(boardId);
    if (board <= 0)
        return 0;
    switch (setting) {
    case SETTING_CALIBRATION_TYPE:
        return m_settings.GetBoardCorvexCalibrationType(board);
    case SETTING_DIFFERENCE_THRESHOLD:
        return m_settings.GetBoardCorvexUmbrelThreshold(board);
    }
    return 0;
}
