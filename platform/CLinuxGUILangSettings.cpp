#include "CLinuxGUILangSettings.h"

CLinuxGUILangSettings* CLinuxGUILangSettings::m_pTheOneandOnlyInstance = nullptr;

CLinuxGUILangSettings* CLinuxGUILangSettings::GetInstance()
{
    if (!m_pTheOneandOnlyInstance)
        m_pTheOneandOnlyInstance = new CLinuxGUILangSettings();
    return m_pTheOneandOnlyInstance;
}

CLinuxGUILangSettings::CLinuxGUILangSettings()
{
    RefreshCurrentUILanguageCache();
}

bool CLinuxGUILangSettings::IsUIRightToLeft() const
{
    return m_rightToLeft != 0;
}

void CLinuxGUILangSettings::RefreshCurrentUILanguageCache()
{
    m_rightToLeft = 0;
    m_cjk = 0;
}

bool CLinuxGUILangSettings::IsCJKLanguage() const
{
    return m_cjk != 0;
}

int CLinuxGUILangSettings::GetCurrentUserLanguageID()
{
    return m_languageId;
}

CAtlString CLinuxGUILangSettings::GetCurrentUserLanguageLocaleCode()
{
    return m_localeCode;
}
