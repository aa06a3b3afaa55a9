#pragma once
// The one door from the service's settings database to the settings store: each call goes to the
// installed alternative storage when there is one and the scope is 0 or 1, and to the settings
// store when there is none, for other scopes, or when the storage answers -1. Statuses pass
// through unchanged (0 found or written, 2 absent).

#include <atomic>

#include "CAtlString.h"
#include "IBoardSettingsStorage.h"

class CBoardSettingsStorage {
public:
    // Installs the storage (not owned); null removes it. Set once, before use.
    static void SetStorage(IBoardSettingsStorage* storage);

    static CAtlString GetPreferenceString(int scope, CAtlString key, CAtlString valueName,
                                          CAtlString defaultValue, unsigned long* status, CAtlString domain);
    static int GetPreferenceInt(int scope, CAtlString key, CAtlString valueName, int defaultValue,
                                unsigned long* status, CAtlString domain);
    static unsigned long WritePreferenceString(int scope, CAtlString key, CAtlString valueName,
                                               CAtlString value, CAtlString domain);
    static unsigned long WritePreferenceInt(int scope, CAtlString key, CAtlString valueName, int value,
                                            CAtlString domain);
    static unsigned long DeletePreference(int scope, CAtlString key, CAtlString valueName, CAtlString domain);
    static unsigned long RecursivePreferenceDelete(int scope, CAtlString key, CAtlString domain);

private:
    static std::atomic<IBoardSettingsStorage*> m_pStorage;
};
