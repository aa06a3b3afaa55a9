#pragma once
// The usage log: one comma-separated line per event, recorded through the process-wide collector.
#include <string>

#include "CZentaFilePath.h"

class IAnnotation4Base;

enum eLogType : int {
    eLogClose = 2,
    eLogTool = 6,
    eLogFlashLoaded = 7,
    eLogFlashInitialised = 15,
};

class IStatCollector {
public:
    virtual ~IStatCollector() = default;
    virtual void ToggleSysCommandFlag(bool) = 0;
    virtual void SetCurrentSysCommand(unsigned int command) = 0;
    virtual unsigned int GetCurrentSysCommand() = 0;
    virtual unsigned int GetStartTime() const = 0;
    // The line, a line feed, then a flush.
    virtual void WriteString(const std::string& line) = 0;
    virtual void Init() = 0;
    virtual void Close() = 0;
    // The settings of the tool that made the annotation, as a type-6 line.
    virtual void WriteOutTool(IAnnotation4Base* a) = 0;
    // type, then one field per character of format ('b', 'i', 'c': int; 's': char*; 'u':
    // wchar_t*; anything else: no field, no argument), then the tick count.
    virtual void LOGVAArg(eLogType type, const char* format, ...) = 0;
    virtual CZentaFilePath GetLogFile() const = 0;
};
