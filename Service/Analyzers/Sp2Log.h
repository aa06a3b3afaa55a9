#pragma once
// The protocol-2 analyser's log lines: formatted only when their level passes the trace flags.

#include "ServiceLog.h"

#define SP2_LOG_SOURCE L"Service/SerialProtocol2StreamAnalyzer"

#define SP2_LOG(level, ...)                                                  \
    do {                                                                     \
        if (ServiceLogLevelPasses(level))                                    \
            DebugServiceLog(SP2_LOG_SOURCE, __LINE__, (level), __VA_ARGS__); \
    } while (0)

#define SP2_LOG_MESSAGE(level, ...)                                     \
    do {                                                                \
        if (ServiceLogLevelPasses(level))                               \
            ServiceLog(SP2_LOG_SOURCE, __LINE__, (level), __VA_ARGS__); \
    } while (0)
