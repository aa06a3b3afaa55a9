#pragma once
// The board settings the camera engine reads from its program: the calibration type (58) and
// the pen finders' difference threshold (59). Called on the thread that starts a board.

#include "CAtlString.h"

class ICorvexSettingsReader {
public:
    enum SETTING : int {
        SETTING_CALIBRATION_TYPE = 58,  // "CorvexCalibrationType"
        SETTING_DIFFERENCE_THRESHOLD = 59,  // "CorvexUmbrelThreshold"
    };

    virtual ~ICorvexSettingsReader() = default;
    // The int setting of the board with this id (the lesser parent device path of its cameras,
    // compared without case); 0 when it cannot be read. A program's reader answers this one; by
    // default it is the setting of the board asking.
    virtual int GetBoardIntSetting(SETTING setting, const CAtlString& boardId)
    {
        (void)boardId;
        return GetBoardIntSetting(setting);
    }
    // The int setting of the board asking (a reader bound to one board); 0 when it cannot be read.
    virtual int GetBoardIntSetting(SETTING setting)
    {
        (void)setting;
        return 0;
    }
};
