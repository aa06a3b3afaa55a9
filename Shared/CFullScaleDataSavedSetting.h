#pragma once
// Full-scale calibration data: four int settings x offset, y offset, x size, y size, assigned part
// by part.

#include "BoardTypes.h"
#include "CSavedSetting.h"

class CFullScaleDataSavedSetting {
public:
    explicit CFullScaleDataSavedSetting(const tagFULLSCALECALDATA& value);
    CFullScaleDataSavedSetting(ISaveBoardSetting* store, const CAtlString& xOffsetKey,
                               const CAtlString& yOffsetKey, const CAtlString& xSizeKey,
                               const CAtlString& ySizeKey, const tagFULLSCALECALDATA& defaultValue);
    virtual ~CFullScaleDataSavedSetting() = default;

    tagFULLSCALECALDATA Get() const;
    operator tagFULLSCALECALDATA() const { return Get(); }
    void Set(const tagFULLSCALECALDATA& value);
    CFullScaleDataSavedSetting& operator=(const CFullScaleDataSavedSetting& other);

    void Read(int board);
    void Write(int board);

    CSavedSettingT<int> m_xOffset;
    CSavedSettingT<int> m_yOffset;
    CSavedSettingT<int> m_xSize;
    CSavedSettingT<int> m_ySize;
};
