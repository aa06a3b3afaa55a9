#include "CGenericGUILang.h"

bool CGenericGUILang::IsUIRightToLeft() const
{
    return false;
}

void CGenericGUILang::RefreshCurrentUILanguageCache()
{
}

bool CGenericGUILang::IsCJKLanguage() const
{
    return true;
}

int CGenericGUILang::GetCurrentUserLanguageID()
{
    return 0;
}

CAtlString CGenericGUILang::GetCurrentUserLanguageLocaleCode()
{
    return CAtlString(L"en_CA");
}
