#pragma once
// An alternative settings storage that the settings door may route calls to. Each call answers
// status -1 (0xFFFFFFFF) when it did not handle the call.

#include "CAtlString.h"
#include "RegistryRoots.h"

class IBoardSettingsStorage {
public:
    virtual ~IBoardSettingsStorage() = default;
    virtual unsigned long WritePreferenceInt(HKEY root, CAtlString key, CAtlString valueName, int value) = 0;
    virtual int GetPreferenceInt(HKEY root, CAtlString key, CAtlString valueName, int defaultValue,
                                 unsigned long* status) = 0;
    virtual unsigned long WritePreferenceString(HKEY root, CAtlString key, CAtlString valueName,
                                                CAtlString value) = 0;
    virtual CAtlString GetPreferenceString(HKEY root, CAtlString key, CAtlString valueName,
                                           CAtlString defaultValue, unsigned long* status) = 0;
    virtual unsigned long DeletePreference(HKEY root, CAtlString key, CAtlString valueName) = 0;
    virtual unsigned long RecursivePreferenceDelete(HKEY root, CAtlString key) = 0;
};

// What a storage answers for a call it does not handle.
constexpr unsigned long kStorageNotHandled = 0xFFFFFFFFul;
