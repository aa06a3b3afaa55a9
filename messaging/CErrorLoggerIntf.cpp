#include "CErrorLoggerIntf.h"

#include <cstdarg>
#include <cstdio>

#include "CSCriticalSection.h"

namespace {

CErrorLoggerIntf* pErrorLogger_G = nullptr;
char pErrorLoggerBuffer_G[4096];

// Guards the logger and the buffer. Never destroyed, so that lines logged while the process
// ends find it intact.
CSCriticalSection& ErrorLoggerCS_G()
{
    static CSCriticalSection* lock = new CSCriticalSection;
    return *lock;
}

}  // namespace

void SetErrorLogger(CErrorLoggerIntf* logger)
{
    CCriticalSectionProtectScope guard(&ErrorLoggerCS_G());
    pErrorLogger_G = logger;
}

void LogError(const char* format, ...)
{
    CCriticalSectionProtectScope guard(&ErrorLoggerCS_G());
    if (!pErrorLogger_G)
        return;
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(pErrorLoggerBuffer_G, sizeof pErrorLoggerBuffer_G, format, arguments);
    va_end(arguments);
    pErrorLogger_G->LogErrorString(pErrorLoggerBuffer_G);
}
