#pragma once
// A float setting stored in fixed point with 8 fractional bits: value times 256, truncated
// towards zero (0.65 is stored as 166 and reads back as 0.6484375).

#include "CSavedSetting.h"

class FloatSavedSetting : public CSavedSettingT<float> {
public:
    FloatSavedSetting() = default;
    explicit FloatSavedSetting(float value) : CSavedSettingT<float>(value) {}
    FloatSavedSetting(ISaveBoardSetting* store, const CAtlString& key, float defaultValue,
                      const CAtlString& subsection = CAtlString())
        : CSavedSettingT<float>(store, key, defaultValue, subsection)
    {
    }
    FloatSavedSetting& operator=(const FloatSavedSetting& other)
    {
        Set(other.Get());
        return *this;
    }

    void Read(unsigned short board) override;
    void Write(unsigned short board) override;

    // The stored integer of a value, and the value of a stored integer.
    static int ToFixedPoint(float value);
    static float FromFixedPoint(int stored);
};
