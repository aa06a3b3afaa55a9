#include "SettingLimits.h"

#include <mutex>
#include <set>
#include <string>

#include "ServiceLog.h"

namespace {

// True the first time a name is given.
bool FirstReport(const CAtlString& name)
{
    static std::mutex lock;  // guards reported
    static std::set<std::wstring> reported;
    std::lock_guard<std::mutex> guard(lock);
    return reported.insert(std::wstring(name.GetString(), static_cast<size_t>(name.GetLength()))).second;
}

}  // namespace

int WithinLimits(const CAtlString& name, int value, int defaultValue, int lowest, int highest)
{
    if (value >= lowest && value <= highest)
        return value;
    if (FirstReport(name))
        ZBDEBUGLOG(ZBLOG_SERVICE, L"The stored value %d of \"%s\" is outside %d to %d; the default %d is used.", value,
                   name.GetString(), lowest, highest, defaultValue);
    return defaultValue;
}
