#pragma once
// A rectangle setting: four int settings left, top, right, bottom with the same subsection.
// Assignment goes part by part, so each part is marked changed only when its own value changes.

#include "CSavedSetting.h"
#include "WinGeometry.h"

class CRectSavedSetting {
public:
    // Unbound parts holding value.
    explicit CRectSavedSetting(const tagRECT& value);
    CRectSavedSetting(ISaveBoardSetting* store, const CAtlString& leftKey, const CAtlString& topKey,
                      const CAtlString& rightKey, const CAtlString& bottomKey, const tagRECT& defaultValue,
                      const CAtlString& subsection = CAtlString());
    virtual ~CRectSavedSetting() = default;

    tagRECT Get() const;
    operator tagRECT() const { return Get(); }
    void Set(const tagRECT& value);
    CRectSavedSetting& operator=(const CRectSavedSetting& other);

    void Read(int board);
    void Write(int board);

    CSavedSettingT<int> m_left;
    CSavedSettingT<int> m_top;
    CSavedSettingT<int> m_right;
    CSavedSettingT<int> m_bottom;
};
