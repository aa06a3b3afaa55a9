#pragma once
// The process-wide error-logging hook through which the framework writes its diagnostic lines.
// Nothing is written unless a program installs a logger.

// Receiver of the framework's lines.
class CErrorLoggerIntf {
public:
    virtual ~CErrorLoggerIntf() = default;
    // Called with one formatted line, under the hook's lock, on the thread that logged.
    virtual void LogErrorString(char* text) = 0;
};

// Installs the logger (null removes it).
void SetErrorLogger(CErrorLoggerIntf* logger);

// Formats printf-style (at most 4095 characters; longer text is cut) and hands the text to the
// installed logger. Without a logger it does nothing, not even the formatting.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
