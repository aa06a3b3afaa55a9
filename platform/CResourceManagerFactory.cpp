#include "CResourceManagerFactory.h"

#include "CResourceManagerLinux.h"

CResourceManagerLinux* CResourceManagerFactory::m_pResourceManager = nullptr;
unsigned int CResourceManagerFactory::m_GlobalLanguageID = 0;
CAtlString CResourceManagerFactory::m_csLanguageFilesPath;
CAtlString CResourceManagerFactory::m_csProductName;

IZentaResourceManager* CResourceManagerFactory::GetResourceManager()
{
    if (!m_pResourceManager)
        m_pResourceManager = new CResourceManagerLinux();
    return m_pResourceManager;
}

void CResourceManagerFactory::FreeResourceManager()
{
    delete m_pResourceManager;
    m_pResourceManager = nullptr;
}

bool CResourceManagerFactory::Initialize(unsigned int languageId, const CAtlString& folder,
                                         const CAtlString& productName)
{
    if (languageId != m_GlobalLanguageID)
        FreeResourceManager();
    m_GlobalLanguageID = languageId;
    m_csLanguageFilesPath = folder;
    m_csProductName = productName;
    GetResourceManager();
    return m_pResourceManager->Initialize(languageId, folder, productName);
}
