#pragma once
// The user's interface language of one product, read from the language setup when the cache is made.
// One instance at a time is current; GetInstance may be called from any thread.

#include "CAtlString.h"
#include "IGUILang.h"

class CZENTALanguageSettingsCache : public IGUILang {
public:
    // The current cache: made for the key on the first call; on later calls the current one for an
    // empty or equal key, else a new cache for the key, which becomes current. Earlier caches stay valid
    // until the process ends.
    static CZENTALanguageSettingsCache* GetInstance(const CAtlString& productKey);

    // Always false: both flags are cleared by every refresh.
    bool IsUIRightToLeft() const override;
    // Reads "LanguageID" (hexadecimal) in the product's group (the top level for an empty key) of the
    // user's language setup settings; 0 or no value gives CLanguageTools::GetSystemLanguageID().
    void RefreshCurrentUILanguageCache() override;
    bool IsCJKLanguage() const override;
    int GetCurrentUserLanguageID() override;
    // The "Code" of the language id in the languages list.
    CAtlString GetCurrentUserLanguageLocaleCode() override;

private:
    explicit CZENTALanguageSettingsCache(const CAtlString& productKey);
    void InitApplicationSettings(const CAtlString& productKey);

    static CZENTALanguageSettingsCache* m_pTheOneandOnlyInstance;

    CAtlString m_productKey;
    unsigned int m_languageId = 0;
    bool m_rightToLeft = false;
    bool m_cjk = false;
};
