#pragma once
// A fixed language: left to right, CJK, id 0, locale "en_CA".

#include "IGUILang.h"

class CGenericGUILang : public IGUILang {
public:
    bool IsUIRightToLeft() const override;
    void RefreshCurrentUILanguageCache() override;
    bool IsCJKLanguage() const override;
    int GetCurrentUserLanguageID() override;
    CAtlString GetCurrentUserLanguageLocaleCode() override;
};
