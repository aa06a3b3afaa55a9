#include "CZENTALanguageSettingsCache.h"

#include <memory>
#include <mutex>
#include <vector>

#include "CLanguageTools.h"
#include "SettingsStore.h"
#include "TextConversion.h"

namespace {

// Guards m_pTheOneandOnlyInstance and the list of all caches.
std::mutex g_instanceLock;

// Every cache made; callers may keep pointers to earlier ones.
std::vector<std::unique_ptr<CZENTALanguageSettingsCache>>& AllCaches()
{
    static auto* caches = new std::vector<std::unique_ptr<CZENTALanguageSettingsCache>>();
    return *caches;
}

}  // namespace

CZENTALanguageSettingsCache* CZENTALanguageSettingsCache::m_pTheOneandOnlyInstance = nullptr;

CZENTALanguageSettingsCache* CZENTALanguageSettingsCache::GetInstance(const CAtlString& productKey)
{
    std::lock_guard<std::mutex> lock(g_instanceLock);
    CZENTALanguageSettingsCache* current = m_pTheOneandOnlyInstance;
    if (current && (productKey.IsEmpty() || productKey == current->m_productKey))
        return current;
    AllCaches().push_back(std::unique_ptr<CZENTALanguageSettingsCache>(new CZENTALanguageSettingsCache(productKey)));
    m_pTheOneandOnlyInstance = AllCaches().back().get();
    return m_pTheOneandOnlyInstance;
}

CZENTALanguageSettingsCache::CZENTALanguageSettingsCache(const CAtlString& productKey)
{
    if (!productKey.IsEmpty())
        InitApplicationSettings(productKey);
    RefreshCurrentUILanguageCache();
}

void CZENTALanguageSettingsCache::InitApplicationSettings(const CAtlString& productKey)
{
    m_productKey = productKey;
}

void CZENTALanguageSettingsCache::RefreshCurrentUILanguageCache()
{
    const std::unique_ptr<SettingsStore> store =
        CreateQSettingsObject(1, QStringLiteral("ZENTA Technologies"), QStringLiteral("Language Setup"));
    QString key = QStringLiteral("LanguageID");
    if (!m_productKey.IsEmpty())
        key = AtlString2QString(m_productKey) + QLatin1Char('/') + key;
    m_languageId = CLanguageTools::AsciiHexToLangID(store->value(key, 0).toString());
    if (m_languageId == 0)
        m_languageId = CLanguageTools::GetSystemLanguageID();
    m_rightToLeft = false;
    m_cjk = false;
}

bool CZENTALanguageSettingsCache::IsUIRightToLeft() const
{
    return m_rightToLeft;
}

bool CZENTALanguageSettingsCache::IsCJKLanguage() const
{
    return m_cjk;
}

int CZENTALanguageSettingsCache::GetCurrentUserLanguageID()
{
    return static_cast<int>(m_languageId);
}

CAtlString CZENTALanguageSettingsCache::GetCurrentUserLanguageLocaleCode()
{
    return CLanguageTools::GetLocaleName(m_languageId);
}
