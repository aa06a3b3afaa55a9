#include "CZBLogConsumer.h"

#include "ServiceLog.h"

void CZBLogConsumer::OnReceiveLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* text)
{
    if (ServiceLogLevelPasses(level))
        FormatedServiceLog(file, line, level, text);
}

bool CZBLogConsumer::WantsLevel(unsigned char level) const
{
    return ServiceLogLevelPasses(level);
}
