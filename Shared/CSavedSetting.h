#pragma once
// Saved settings: named values of a board record that read and write themselves through an
// ISaveBoardSetting store by board number and remember whether they changed since.
//
// A setting with an empty key is inert: it is never read or written. Read always clears the
// changed flag; Write writes only a changed value (or every value while forced writing is on) and
// clears the flag when the store answers 0. Assignment copies only the value and marks the setting
// changed when the value differs. Settings hold no lock: their owner guards them.

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "BoardTypes.h"
#include "CAtlString.h"
#include "ISaveBoardSetting.h"

class CSavedSetting {
public:
    CSavedSetting() = default;
    CSavedSetting(ISaveBoardSetting* store, const CAtlString& key, const CAtlString& subsection);
    virtual ~CSavedSetting() = default;
    CSavedSetting(const CSavedSetting&) = delete;
    CSavedSetting& operator=(const CSavedSetting&) = delete;

    virtual void Read(unsigned short board) = 0;
    virtual void Write(unsigned short board) = 0;

    bool IsChanged() const { return m_bChanged; }
    const CAtlString& GetKey() const { return m_strKey; }
    const CAtlString& GetSubsection() const { return m_strSubsection; }

    // Process-wide: while on, every Write writes its value whether changed or not.
    static void SetForceWriteAllSettings(bool force);
    static bool GetForceWriteAllSettings();

protected:
    void Bind(ISaveBoardSetting* store, const CAtlString& key, const CAtlString& subsection);
    // Key set and the store given; the changed flag cleared.
    bool BeginRead();
    // Key set, the store given, and changed or forced.
    bool ShouldWrite() const;
    // Clears the changed flag when the store answered 0.
    void EndWrite(int status);

    CAtlString m_strKey;
    CAtlString m_strSubsection;
    ISaveBoardSetting* m_pStore = nullptr;  // not owned; null for an unbound setting
    bool m_bChanged = false;

private:
    static std::atomic<bool> m_bForceWriteAllSettings;
};

namespace saved_setting_detail {
// Truncated towards zero; not-a-number gives 0 and values beyond int are held at its limits.
int TruncateToInt(double value);

// The integer the store holds for a value, and back (see CSavedSettingT).
template <typename T>
int ToStored(T value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? 1 : 0;
    else if constexpr (std::is_floating_point_v<T>)
        return TruncateToInt(value);
    else
        return static_cast<int>(static_cast<uint32_t>(value));
}

template <typename T>
T FromStored(int stored)
{
    if constexpr (std::is_same_v<T, bool>)
        return stored != 0;
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(stored);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(stored);
    else
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<uint32_t>(stored)));
}
}  // namespace saved_setting_detail

// One value of type T (int, bool, unsigned char, unsigned short, unsigned long, float, BOARD_STATUS
// or BUTTONACTION) stored as a 32-bit integer: bool as 0 or 1, narrower types keep their low bits,
// unsigned long its low 32 bits, float truncated towards zero.
template <typename T>
class CSavedSettingT : public CSavedSetting {
public:
    // Unbound, value 0.
    CSavedSettingT() : m_value(), m_default() {}
    // Unbound, holding value: the temporaries through which new values are assigned.
    explicit CSavedSettingT(T value) : m_value(value), m_default(value) {}
    // Bound; value = default.
    CSavedSettingT(ISaveBoardSetting* store, const CAtlString& key, T defaultValue,
                   const CAtlString& subsection = CAtlString())
        : CSavedSetting(store, key, subsection), m_value(defaultValue), m_default(defaultValue)
    {
    }

    // Binds a default-constructed setting; value = default.
    void Init(ISaveBoardSetting* store, const CAtlString& key, T defaultValue,
              const CAtlString& subsection = CAtlString())
    {
        Bind(store, key, subsection);
        m_value = defaultValue;
        m_default = defaultValue;
    }

    operator T() const { return m_value; }
    T Get() const { return m_value; }
    T GetDefault() const { return m_default; }

    // Takes value and marks the setting changed when it differs (not-a-number always differs).
    void Set(T value)
    {
        if (!(m_value == value)) {
            m_value = value;
            m_bChanged = true;
        }
    }
    // Copies the value only, as Set.
    CSavedSettingT& operator=(const CSavedSettingT& other)
    {
        Set(other.m_value);
        return *this;
    }

    void Read(unsigned short board) override
    {
        if (BeginRead())
            m_value = saved_setting_detail::FromStored<T>(
                m_pStore->LoadBoardInt(board, m_strKey, saved_setting_detail::ToStored(m_default),
                                       m_strSubsection));
    }

    void Write(unsigned short board) override
    {
        if (ShouldWrite())
            EndWrite(m_pStore->SaveBoardInt(board, m_strKey, saved_setting_detail::ToStored(m_value),
                                            m_strSubsection));
    }

protected:
    T m_value;
    T m_default;
};

// An int setting that sizes something: a stored value outside [lowest, highest] is read as the
// default (see WithinLimits), and Set holds a value to the limits.
class CBoundedIntSetting : public CSavedSettingT<int> {
public:
    CBoundedIntSetting(ISaveBoardSetting* store, const CAtlString& key, int defaultValue, int lowest, int highest,
                       const CAtlString& subsection = CAtlString())
        : CSavedSettingT<int>(store, key, defaultValue, subsection), m_lowest(lowest), m_highest(highest)
    {
    }

    void Set(int value);
    void Read(unsigned short board) override;

private:
    int m_lowest;
    int m_highest;
};

// Reads or writes each part of a composite setting in order.
template <class... Parts>
void ReadParts(int board, Parts&... parts)
{
    (parts.Read(static_cast<unsigned short>(board)), ...);
}
template <class... Parts>
void WriteParts(int board, Parts&... parts)
{
    (parts.Write(static_cast<unsigned short>(board)), ...);
}

extern template class CSavedSettingT<int>;
extern template class CSavedSettingT<bool>;
extern template class CSavedSettingT<unsigned char>;
extern template class CSavedSettingT<unsigned short>;
extern template class CSavedSettingT<unsigned long>;
extern template class CSavedSettingT<float>;
extern template class CSavedSettingT<BOARD_STATUS>;
extern template class CSavedSettingT<ZENTABoardPrivate::BUTTONACTION>;
