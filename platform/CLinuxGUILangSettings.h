#pragma once
// The process-wide language object of this platform: never right to left, never CJK,
// language id 0 and an empty locale code.

#include "IGUILang.h"

class CLinuxGUILangSettings : public IGUILang {
public:
    // The one instance, made on first use and never freed.
    static CLinuxGUILangSettings* GetInstance();

    bool IsUIRightToLeft() const override;
    // Clears both flags.
    void RefreshCurrentUILanguageCache() override;
    bool IsCJKLanguage() const override;
    int GetCurrentUserLanguageID() override;
    CAtlString GetCurrentUserLanguageLocaleCode() override;

private:
    CLinuxGUILangSettings();

    static CLinuxGUILangSettings* m_pTheOneandOnlyInstance;

    unsigned char m_rightToLeft = 0;
    int m_languageId = 0;
    unsigned char m_cjk = 0;
    CAtlString m_localeCode;
};
