#include "CBoardSettingsStorage.h"

#include "RegistryRoots.h"
#include "SettingsStore.h"

std::atomic<IBoardSettingsStorage*> CBoardSettingsStorage::m_pStorage{nullptr};

void CBoardSettingsStorage::SetStorage(IBoardSettingsStorage* storage)
{
    m_pStorage.store(storage);
}

CAtlString CBoardSettingsStorage::GetPreferenceString(int scope, CAtlString key, CAtlString valueName,
                                                      CAtlString defaultValue, unsigned long* status,
                                                      CAtlString domain)
{
    IBoardSettingsStorage* storage = m_pStorage.load();
    if (storage && RootFromScope(scope)) {
        unsigned long storageStatus = kStorageNotHandled;
        CAtlString value = storage->GetPreferenceString(RootFromScope(scope), key, valueName, defaultValue,
                                                        &storageStatus);
        if (storageStatus != kStorageNotHandled) {
            if (status)
                *status = storageStatus;
            return value;
        }
    }
    unsigned long found = kSettingsNotFound;
    CAtlString value = ::GetPreferenceString(scope, key, valueName, defaultValue, found, domain);
    if (status)
        *status = found;
    return value;
}

int CBoardSettingsStorage::GetPreferenceInt(int scope, CAtlString key, CAtlString valueName, int defaultValue,
                                            unsigned long* status, CAtlString domain)
{
    IBoardSettingsStorage* storage = m_pStorage.load();
    if (storage && RootFromScope(scope)) {
        unsigned long storageStatus = kStorageNotHandled;
        const int value = storage->GetPreferenceInt(RootFromScope(scope), key, valueName, defaultValue,
                                                    &storageStatus);
        if (storageStatus != kStorageNotHandled) {
            if (status)
                *status = storageStatus;
            return value;
        }
    }
    unsigned long found = kSettingsNotFound;
    const int value = ::GetPreferenceInt(scope, key, valueName, defaultValue, found, domain);
    if (status)
        *status = found;
    return value;
}

unsigned long CBoardSettingsStorage::WritePreferenceString(int scope, CAtlString key, CAtlString valueName,
                                                           CAtlString value, CAtlString domain)
{
    IBoardSettingsStorage* storage = m_pStorage.load();
    if (storage && RootFromScope(scope)) {
        const unsigned long status = storage->WritePreferenceString(RootFromScope(scope), key, valueName, value);
        if (status != kStorageNotHandled)
            return status;
    }
    return ::WritePreferenceString(scope, key, valueName, value, domain);
}

unsigned long CBoardSettingsStorage::WritePreferenceInt(int scope, CAtlString key, CAtlString valueName, int value,
                                                        CAtlString domain)
{
    IBoardSettingsStorage* storage = m_pStorage.load();
    if (storage && RootFromScope(scope)) {
        const unsigned long status = storage->WritePreferenceInt(RootFromScope(scope), key, valueName, value);
        if (status != kStorageNotHandled)
            return status;
    }
    return ::WritePreferenceInt(scope, key, valueName, value, domain);
}

unsigned long CBoardSettingsStorage::DeletePreference(int scope, CAtlString key, CAtlString valueName,
                                                      CAtlString domain)
{
    IBoardSettingsStorage* storage = m_pStorage.load();
    if (storage && RootFromScope(scope)) {
        const unsigned long status = storage->DeletePreference(RootFromScope(scope), key, valueName);
        if (status != kStorageNotHandled)
            return status;
    }
    return ::DeletePreference(scope, key, valueName, domain);
}

unsigned long CBoardSettingsStorage::RecursivePreferenceDelete(int scope, CAtlString key, CAtlString domain)
{
    IBoardSettingsStorage* storage = m_pStorage.load();
    if (storage && RootFromScope(scope)) {
        const unsigned long status = storage->RecursivePreferenceDelete(RootFromScope(scope), key);
        if (status != kStorageNotHandled)
            return status;
    }
    return ::RecursivePreferenceDelete(scope, key, domain);
}
