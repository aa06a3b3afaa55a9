#pragma once
// Log lines of the pen display, touch frame, slate and table analysers: formatted only when their
// level passes the trace flags.

#include "ServiceLog.h"

#define MINOR_ANALYZER_LOG(source, level, ...)                          \
    do {                                                                \
        if (ServiceLogLevelPasses(level))                               \
            DebugServiceLog((source), __LINE__, (level), __VA_ARGS__);  \
    } while (0)
