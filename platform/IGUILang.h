#pragma once
// The user-interface language: layout direction, CJK script, language id and locale code.

#include "CAtlString.h"

class IGUILang {
public:
    virtual ~IGUILang() = default;
    virtual bool IsUIRightToLeft() const = 0;
    virtual void RefreshCurrentUILanguageCache() = 0;
    virtual bool IsCJKLanguage() const = 0;
    virtual int GetCurrentUserLanguageID() = 0;
    virtual CAtlString GetCurrentUserLanguageLocaleCode() = 0;
};
