#include "UsageTrackingHelper.h"

#include <QByteArray>
#include <QString>

#include "CAtlString.h"

bool UsageTrackingInitialize()
{
    return true;
}

bool UsageTrackingTerminate()
{
    return true;
}

bool UsageTrackingEnabledKeyExists(int* value)
{
    if (value)
        *value = 0;
    return false;
}

bool UsageTrackingIsEnabledByUser()
{
    return false;
}

bool UsageTrackingSetRegKey(int, bool)
{
    return true;
}

bool UsageTrackingGetRegKey(int, bool* enabled)
{
    if (enabled)
        *enabled = false;
    return false;
}

bool UsageTrackingCreateEvent(int, int, int, int)
{
    return true;
}

bool UsageTrackingCreateEvent(int, int, int, int, int, int)
{
    return true;
}

bool UsageTrackingCreateEvent(int, int, int, CAtlString)
{
    return true;
}

bool UsageTrackingCreateEvent(int, int, int, CAtlString, int, CAtlString)
{
    return true;
}

bool UsageTrackingCreateEvent(int, int, int, CAtlString, int, CAtlString, int, CAtlString)
{
    return true;
}

bool Convert_CAtlString_To_StdString(CAtlString text, std::string& out)
{
    out.clear();
    const QByteArray bytes = QString(text).toUtf8();
    out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}
