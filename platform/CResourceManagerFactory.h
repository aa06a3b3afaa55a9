#pragma once
// The process's one resource manager and the language, folder and catalogue it was last given.
// User-interface thread only; nothing is locked.

#include "CAtlString.h"
#include "IZentaResourceManager.h"

class CResourceManagerLinux;

class CResourceManagerFactory {
public:
    // The resource manager; made (empty, with no language) on first use.
    static IZentaResourceManager* GetResourceManager();
    // Destroys it.
    static void FreeResourceManager();
    // Destroys the manager first when the language differs from the last one, remembers the arguments
    // and answers the manager's Initialize.
    static bool Initialize(unsigned int languageId, const CAtlString& folder, const CAtlString& productName);

private:
    static CResourceManagerLinux* m_pResourceManager;
    static unsigned int m_GlobalLanguageID;
    static CAtlString m_csLanguageFilesPath;
    static CAtlString m_csProductName;
};
