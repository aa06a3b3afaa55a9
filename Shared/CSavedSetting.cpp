#include "CSavedSetting.h"

#include "SettingLimits.h"

#include <cmath>
#include <limits>

int saved_setting_detail::TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::atomic<bool> CSavedSetting::m_bForceWriteAllSettings{false};

CSavedSetting::CSavedSetting(ISaveBoardSetting* store, const CAtlString& key, const CAtlString& subsection)
{
    Bind(store, key, subsection);
}

void CSavedSetting::SetForceWriteAllSettings(bool force)
{
    m_bForceWriteAllSettings.store(force);
}

bool CSavedSetting::GetForceWriteAllSettings()
{
    return m_bForceWriteAllSettings.load();
}

void CSavedSetting::Bind(ISaveBoardSetting* store, const CAtlString& key, const CAtlString& subsection)
{
    m_pStore = store;
    m_strKey = key;
    m_strSubsection = subsection;
    m_bChanged = false;
}

bool CSavedSetting::BeginRead()
{
    if (m_strKey.IsEmpty() || !m_pStore)
        return false;
    m_bChanged = false;
    return true;
}

bool CSavedSetting::ShouldWrite() const
{
    return !m_strKey.IsEmpty() && m_pStore && (m_bChanged || m_bForceWriteAllSettings.load());
}

void CSavedSetting::EndWrite(int status)
{
    if (status == 0)
        m_bChanged = false;
}

template class CSavedSettingT<int>;
template class CSavedSettingT<bool>;
template class CSavedSettingT<unsigned char>;
template class CSavedSettingT<unsigned short>;
template class CSavedSettingT<unsigned long>;
template class CSavedSettingT<float>;
template class CSavedSettingT<BOARD_STATUS>;
template class CSavedSettingT<ZENTABoardPrivate::BUTTONACTION>;

void CBoundedIntSetting::Set(int value)
{
    CSavedSettingT<int>::Set(value < m_lowest ? m_lowest : value > m_highest ? m_highest : value);
}

void CBoundedIntSetting::Read(unsigned short board)
{
    CSavedSettingT<int>::Read(board);
    const CAtlString name = m_strSubsection.IsEmpty() ? m_strKey : m_strSubsection + L"/" + m_strKey;
    m_value = WithinLimits(name, m_value, m_default, m_lowest, m_highest);
}
