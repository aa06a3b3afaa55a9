#pragma once
// The service log: one file of numbered, time-stamped lines. Any thread formats its line and
// queues it; the main thread writes the queue to the file from its idle timer. Lines pass when
// their level bit is set in the trace flags of the attached settings database (1 when none is
// attached); trace bit 0x40000000 adds the caller's source file and line to every written line.
//
// File: wide text in the locale's multibyte encoding, starting with U+FEFF; each line
// "%u: (%d/%d %d:%.2d:%.2d.%.3d) - %s" and CR LF. The file is opened without following a symbolic
// link, and cut back to its last 100,000 bytes (from the start of a line, after the byte-order
// mark) when it holds 100,000 bytes or more at opening and when it passes 10,000,000 bytes.
//
// Locks: the queue lock, then the file lock, always in that order.

#include <cstddef>
#include <cstdint>

#include "CAtlString.h"
#include "WinTime.h"

class CServiceSettings;

// Trace-flag levels.
constexpr unsigned char ZBLOG_SERVICE = 0x01;
constexpr unsigned char ZBLOG_VERBOSE = 0x02;
constexpr unsigned char ZBLOG_PROCESSED_DATA = 0x04;
constexpr unsigned char ZBLOG_RAW_DATA = 0x08;
constexpr unsigned char ZBLOG_DEBUG = 0x10;
constexpr unsigned char ZBLOG_SDK = 0x20;
constexpr unsigned char ZBLOG_CONTACTS = 0x40;
// Not a level: written lines carry the source file and line.
constexpr unsigned long ZBLOG_SOURCE_LOCATION = 0x40000000ul;

// Lines the idle writer writes per call, and the size limits of the file.
constexpr int kLogLinesPerWrite = 8;
// Lines the queue holds at most; a line past them is dropped and counted, and one line telling
// the count is queued as soon as there is room again.
constexpr size_t kLogQueueCap = 20000;
constexpr long kLogKeepBytes = 100000;
constexpr long kLogMaxBytes = 10000000;

// One queued line.
struct tagZBLOGMESSAGE {
    CAtlString strFile;
    uint32_t ulLine = 0;
    uint8_t ucLevel = 0;
    CAtlString strMessage;
    _SYSTEMTIME time = {};
};

// Where the trace flags come from (null: flags 1), and what is told when the log's content changed
// (the SDK's registered applications; null: nobody). Set before logging starts.
void AttachServiceLogSettings(const CServiceSettings* settings);
void SetErrorLogChangeNotifier(void (*notifier)());

// Whether a message of the level passes the trace flags now.
bool ServiceLogLevelPasses(unsigned char level);

void ConstructServiceLog();
void DeconstructServiceLog();

// Message id of the service's message table as the format.
void ServiceLog(const wchar_t* file, unsigned long line, unsigned char level, unsigned int id, ...);
void DebugServiceLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* format, ...);
// Queues the finished message with the current local time (no level test).
void FormatedServiceLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* message);
// Appends to the queue; frees the message when the log is not constructed or the queue is full.
void InsertLogIntoQueue(tagZBLOGMESSAGE* message);
// Lines dropped since the last line telling of drops was queued.
unsigned long GetDroppedLogLines();

// Opens (appending) or creates the file; false when it cannot be opened.
bool OpenServiceLogFile(CAtlString path);
// Writes every queued line and closes the file; deletes it when asked.
void CloseServiceLogFile(bool deleteFile);
// Empties the file.
void ClearLogFile();
// Writes up to 8 queued lines; tells of the change once the queue has been emptied.
void WriteQueuedMsgToLogFile();
void FlushQueuedMsgsToLogFile();
bool AreLogMessagesQueued();
// The oldest message (the caller frees it), or null; remaining gets the number left.
tagZBLOGMESSAGE* GetNextLogMessageFromQueue(unsigned int* remaining);
// Cuts the file back to its last 100,000 bytes when it holds more.
void CleanLogFile();
// Re-creates the file holding only the byte-order mark.
void ReOpenLogClearAll();
// Builds and writes one line; false when the level no longer passes.
bool DumpAll(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* message,
             _SYSTEMTIME time);
// Writes one finished line.
void DumpToLog(const wchar_t* line);
void DumpToDebugger(const wchar_t* text);

// The path of the open log (empty when none) and the number the next line gets.
CAtlString GetServiceLogFileName();
unsigned long GetServiceLogLineNumber();

// Log from a service source file: ZBLOG(level, id, ...) and ZBDEBUGLOG(level, format, ...).
#define ZB_WIDEN2(x) L##x
#define ZB_WIDEN(x) ZB_WIDEN2(x)
#define ZBLOG(level, ...) ServiceLog(ZB_WIDEN(__FILE__), __LINE__, (level), __VA_ARGS__)
#define ZBDEBUGLOG(level, ...) DebugServiceLog(ZB_WIDEN(__FILE__), __LINE__, (level), __VA_ARGS__)
