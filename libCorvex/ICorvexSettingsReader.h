#pragma once
// The board settings the camera engine reads from its program: the calibration type (58) and
// the pen finders' difference threshold (59). Called from the board's caller.

class ICorvexSettingsReader {
public:
    enum SETTING : int {
        SETTING_CALIBRATION_TYPE = 58,  // "CorvexCalibrationType"
        SETTING_DIFFERENCE_THRESHOLD = 59,  // "CorvexUmbrelThreshold"
    };

    virtual ~ICorvexSettingsReader() = default;
    // The current board's int setting; 0 when it cannot be read.
    virtual int GetBoardIntSetting(SETTING setting) = 0;
};
