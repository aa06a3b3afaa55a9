#include "CBoardSettingsStorage.h"

#include <utility>

#include "RegistryRoots.h"
#include "SettingsStore.h"

std::atomic<IBoardSettingsStorage*> CBoardSettingsStorage::m_pStorage{nullptr};

void CBoardSettingsStorage::SetStorage(IBoardSettingsStorage* storage)
{
    m_pStorage.store(storage);
}

namespace {
// The storage's answer when it handles the call, else the settings store's.
template <class Handled, class Fallback>
auto Route(IBoardSettingsStorage* storage, int scope, Handled handled, Fallback fallback)
{
    if (storage && RootFromScope(scope)) {
        const auto answer = handled(*storage, RootFromScope(scope));
        if (answer.second != kStorageNotHandled)
            return answer;
    }
    return fallback();
}

template <class T>
T WithStatus(const std::pair<T, unsigned long>& answer, unsigned long* status)
{
    if (status)
        *status = answer.second;
    return answer.first;
}
}  // namespace

CAtlString CBoardSettingsStorage::GetPreferenceString(int scope, CAtlString key, CAtlString valueName,
                                                      CAtlString defaultValue, unsigned long* status,
                                                      CAtlString domain)
{
    typedef std::pair<CAtlString, unsigned long> Answer;
    return WithStatus(
        Route(
            m_pStorage.load(), scope,
            [&](IBoardSettingsStorage& storage, HKEY root) {
                unsigned long found = kStorageNotHandled;
                const CAtlString value = storage.GetPreferenceString(root, key, valueName, defaultValue, &found);
                return Answer(value, found);
            },
            [&] {
                unsigned long found = kSettingsNotFound;
                const CAtlString value = ::GetPreferenceString(scope, key, valueName, defaultValue, found, domain);
                return Answer(value, found);
            }),
        status);
}

int CBoardSettingsStorage::GetPreferenceInt(int scope, CAtlString key, CAtlString valueName, int defaultValue,
                                            unsigned long* status, CAtlString domain)
{
    typedef std::pair<int, unsigned long> Answer;
    return WithStatus(
        Route(
            m_pStorage.load(), scope,
            [&](IBoardSettingsStorage& storage, HKEY root) {
                unsigned long found = kStorageNotHandled;
                const int value = storage.GetPreferenceInt(root, key, valueName, defaultValue, &found);
                return Answer(value, found);
            },
            [&] {
                unsigned long found = kSettingsNotFound;
                const int value = ::GetPreferenceInt(scope, key, valueName, defaultValue, found, domain);
                return Answer(value, found);
            }),
        status);
}

namespace {
// A write or delete: the status is the answer.
template <class Handled, class Fallback>
unsigned long RouteStatus(IBoardSettingsStorage* storage, int scope, Handled handled, Fallback fallback)
{
    typedef std::pair<int, unsigned long> Answer;
    return Route(
               storage, scope,
               [&](IBoardSettingsStorage& target, HKEY root) { return Answer(0, handled(target, root)); },
               [&] { return Answer(0, fallback()); })
        .second;
}
}  // namespace

unsigned long CBoardSettingsStorage::WritePreferenceString(int scope, CAtlString key, CAtlString valueName,
                                                           CAtlString value, CAtlString domain)
{
    return RouteStatus(
        m_pStorage.load(), scope,
        [&](IBoardSettingsStorage& storage, HKEY root) { return storage.WritePreferenceString(root, key, valueName, value); },
        [&] { return ::WritePreferenceString(scope, key, valueName, value, domain); });
}

unsigned long CBoardSettingsStorage::WritePreferenceInt(int scope, CAtlString key, CAtlString valueName, int value,
                                                        CAtlString domain)
{
    return RouteStatus(
        m_pStorage.load(), scope,
        [&](IBoardSettingsStorage& storage, HKEY root) { return storage.WritePreferenceInt(root, key, valueName, value); },
        [&] { return ::WritePreferenceInt(scope, key, valueName, value, domain); });
}

unsigned long CBoardSettingsStorage::DeletePreference(int scope, CAtlString key, CAtlString valueName,
                                                      CAtlString domain)
{
    return RouteStatus(
        m_pStorage.load(), scope,
        [&](IBoardSettingsStorage& storage, HKEY root) { return storage.DeletePreference(root, key, valueName); },
        [&] { return ::DeletePreference(scope, key, valueName, domain); });
}

unsigned long CBoardSettingsStorage::RecursivePreferenceDelete(int scope, CAtlString key, CAtlString domain)
{
    return RouteStatus(
        m_pStorage.load(), scope,
        [&](IBoardSettingsStorage& storage, HKEY root) { return storage.RecursivePreferenceDelete(root, key); },
        [&] { return ::RecursivePreferenceDelete(scope, key, domain); });
}
