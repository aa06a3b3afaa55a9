#include "ServiceLog.h"

#include <atomic>
#include <cstdarg>
#include <climits>
#include <cwchar>
#include <deque>
#include <string>

#include "CSCriticalSection.h"
#include "CServiceSettings.h"
#include "GuardedText.h"
#include "ServiceLogFile.h"
#include "ServiceMessages.h"
#include "PathHelpers.h"

namespace {

std::atomic<const CServiceSettings*> pLogSettings_G{nullptr};
std::atomic<void (*)()> pfnErrorLogChanged_G{nullptr};

// The queue lock, and the queue it guards with the number of lines dropped since the queue was
// last full.
CSCriticalSection ZBLogCS_G;
std::deque<tagZBLOGMESSAGE*> ZBLogMessageDeque_G;
unsigned long ulDroppedLines_G = 0;
// True between ConstructServiceLog and DeconstructServiceLog; changed under the queue lock.
std::atomic<bool> bZBLogCSInit_G{false};

// The file lock, and what it guards: the file, its path and the line number.
CSCriticalSection ZBLogFileHandleCS_G;
ServiceLogFile logFile_G;
CAtlString strLogFileName_G;
std::atomic<unsigned long> ulLogLineNum_G{1};

// Lines written since the last change notification; main thread only.
int iMsgDumpedCount = 0;

const wchar_t kByteOrderMark[] = L"\xFEFF";

// The text in the locale's multibyte encoding; a character the locale cannot encode is written
// as UTF-8.
std::string ToFileBytes(const wchar_t* text)
{
    std::string bytes;
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    for (const wchar_t* c = text; *c; ++c) {
        const size_t n = std::wcrtomb(buffer, *c, &state);
        if (n == static_cast<size_t>(-1)) {
            state = std::mbstate_t{};
            const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(CAtlString(c, 1));
            bytes.append(utf8.GetString(), static_cast<size_t>(utf8.GetLength()));
        } else {
            bytes.append(buffer, n);
        }
    }
    return bytes;
}

std::string Utf8Path(const CAtlString& path)
{
    const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(path);
    return std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength()));
}

// The attached database's trace flags; 1 when none is attached.
unsigned long TraceFlags()
{
    const CServiceSettings* settings = pLogSettings_G.load();
    return settings ? settings->GetTraceFlags() : 1;
}

void NotifyErrorLogChanged()
{
    if (void (*notifier)() = pfnErrorLogChanged_G.load())
        notifier();
}

}  // namespace

void AttachServiceLogSettings(const CServiceSettings* settings)
{
    pLogSettings_G.store(settings);
}

void SetErrorLogChangeNotifier(void (*notifier)())
{
    pfnErrorLogChanged_G.store(notifier);
}

bool ServiceLogLevelPasses(unsigned char level)
{
    return (TraceFlags() & level) != 0;
}

void ConstructServiceLog()
{
    CCriticalSectionProtectScope queue(&ZBLogCS_G);
    bZBLogCSInit_G.store(true);
}

void DeconstructServiceLog()
{
    CCriticalSectionProtectScope queue(&ZBLogCS_G);
    bZBLogCSInit_G.store(false);
    for (tagZBLOGMESSAGE* message : ZBLogMessageDeque_G)
        delete message;
    ZBLogMessageDeque_G.clear();
    ulDroppedLines_G = 0;
}

namespace {
void QueueFormatted(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* format,
                    va_list arguments)
{
    CAtlString text;
    text.FormatV(format, arguments);
    FormatedServiceLog(file, line, level, text);
}
}  // namespace

void ServiceLog(const wchar_t* file, unsigned long line, unsigned char level, unsigned int id, ...)
{
    if (!ServiceLogLevelPasses(level))
        return;
    const CAtlString format = MyLoadString(id);
    va_list arguments;
    va_start(arguments, id);
    QueueFormatted(file, line, level, format, arguments);
    va_end(arguments);
}

void DebugServiceLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* format, ...)
{
    if (!ServiceLogLevelPasses(level) || !format)
        return;
    va_list arguments;
    va_start(arguments, format);
    QueueFormatted(file, line, level, format, arguments);
    va_end(arguments);
}

void FormatedServiceLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* message)
{
    if (!bZBLogCSInit_G.load())
        return;
    auto* entry = new (std::nothrow) tagZBLOGMESSAGE;
    if (!entry)
        return;
    entry->strFile = file ? file : L"";
    entry->ulLine = static_cast<uint32_t>(line);
    entry->ucLevel = level;
    entry->strMessage = message ? message : L"";
    GetLocalTime(&entry->time);
    InsertLogIntoQueue(entry);
}

namespace {
// Queues the line telling how many lines were dropped, once there is room again; under the queue
// lock.
void QueueDroppedLinesNoticeLocked()
{
    if (ulDroppedLines_G == 0 || ZBLogMessageDeque_G.size() >= kLogQueueCap)
        return;
    auto* notice = new (std::nothrow) tagZBLOGMESSAGE;
    if (!notice)
        return;
    notice->ucLevel = ZBLOG_SERVICE;
    notice->strMessage.Format(L"The log queue was full: %lu lines were dropped", ulDroppedLines_G);
    GetLocalTime(&notice->time);
    ZBLogMessageDeque_G.push_back(notice);
    ulDroppedLines_G = 0;
}
}  // namespace

void InsertLogIntoQueue(tagZBLOGMESSAGE* message)
{
    if (!message)
        return;
    {
        CCriticalSectionProtectScope queue(&ZBLogCS_G);
        if (bZBLogCSInit_G.load()) {
            QueueDroppedLinesNoticeLocked();
            if (ZBLogMessageDeque_G.size() < kLogQueueCap) {
                ZBLogMessageDeque_G.push_back(message);
                return;
            }
            ++ulDroppedLines_G;
        }
    }
    delete message;
}

unsigned long GetDroppedLogLines()
{
    CCriticalSectionProtectScope queue(&ZBLogCS_G);
    return ulDroppedLines_G;
}

bool AreLogMessagesQueued()
{
    CCriticalSectionProtectScope queue(&ZBLogCS_G);
    return !ZBLogMessageDeque_G.empty();
}

tagZBLOGMESSAGE* GetNextLogMessageFromQueue(unsigned int* remaining)
{
    CCriticalSectionProtectScope queue(&ZBLogCS_G);
    if (ZBLogMessageDeque_G.empty())
        QueueDroppedLinesNoticeLocked();
    if (ZBLogMessageDeque_G.empty())
        return nullptr;
    tagZBLOGMESSAGE* message = ZBLogMessageDeque_G.front();
    ZBLogMessageDeque_G.pop_front();
    if (remaining)
        *remaining = static_cast<unsigned int>(ZBLogMessageDeque_G.size());
    return message;
}

namespace {
// Cuts the file back when it holds kLogKeepBytes or more; true when it did. The caller holds the
// file lock and tells of the change after releasing it.
bool CutBackLocked()
{
    if (!logFile_G.IsOpen() || logFile_G.Size() < kLogKeepBytes)
        return false;
    if (!logFile_G.CutBack(kLogKeepBytes, ToFileBytes(kByteOrderMark)))
        return false;
    ulLogLineNum_G.store(1);
    return true;
}

bool LogFileOpen()
{
    CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
    return logFile_G.IsOpen();
}
}  // namespace

bool OpenServiceLogFile(CAtlString path)
{
    if (LogFileOpen())
        CloseServiceLogFile(false);
    bool cutBack = false;
    bool open = false;
    {
        CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
        strLogFileName_G = OwnCopy(path);
        ulLogLineNum_G.store(1);
        if (!logFile_G.Open(Utf8Path(strLogFileName_G)))
            return false;
        if (logFile_G.Size() < 3)
            ReOpenLogClearAll();
        cutBack = CutBackLocked();
        open = logFile_G.IsOpen();
    }
    if (cutBack)
        NotifyErrorLogChanged();
    return open;
}

void CloseServiceLogFile(bool deleteFile)
{
    FlushQueuedMsgsToLogFile();
    CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
    logFile_G.Close(deleteFile && !strLogFileName_G.IsEmpty());
    strLogFileName_G.Empty();
}

void ReOpenLogClearAll()
{
    CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
    logFile_G.Reset(ToFileBytes(kByteOrderMark));
}

void ClearLogFile()
{
    {
        CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
        if (!logFile_G.IsOpen() || !logFile_G.IsHolder())
            return;
        ReOpenLogClearAll();
        ulLogLineNum_G.store(1);
    }
    NotifyErrorLogChanged();
}

void CleanLogFile()
{
    bool cutBack = false;
    {
        CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
        cutBack = CutBackLocked();
    }
    if (cutBack)
        NotifyErrorLogChanged();
}

// A cut-back here is told of with the next notification of written lines.
void DumpToLog(const wchar_t* line)
{
    if (!line)
        return;
    CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
    if (!logFile_G.IsOpen())
        return;
    if (logFile_G.Size() > kLogMaxBytes)
        CutBackLocked();
    logFile_G.Append(ToFileBytes(line));
}

void DumpToDebugger(const wchar_t*)
{
}

bool DumpAll(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* message,
             _SYSTEMTIME time)
{
    const unsigned long flags = TraceFlags();
    if ((flags & level) == 0)
        return false;
    CAtlString text;
    const auto number = static_cast<unsigned int>(ulLogLineNum_G.load());
    if (flags & ZBLOG_SOURCE_LOCATION)
        text.Format(L"%u: (%d/%d %d:%.2d:%.2d.%.3d) - %s(%d) : ", number, time.wMonth, time.wDay, time.wHour,
                    time.wMinute, time.wSecond, time.wMilliseconds, file ? file : L"", static_cast<int>(line));
    else
        text.Format(L"%u: (%d/%d %d:%.2d:%.2d.%.3d) - ", number, time.wMonth, time.wDay, time.wHour, time.wMinute,
                    time.wSecond, time.wMilliseconds);
    text += message ? message : L"";
    text += L"\r\n";
    DumpToLog(text);
    ulLogLineNum_G.fetch_add(1);
    return true;
}

void WriteQueuedMsgToLogFile()
{
    if (!bZBLogCSInit_G.load())
        return;
    bool emptied = false;
    for (int written = 0; written < kLogLinesPerWrite;) {
        unsigned int remaining = 0;
        tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(&remaining);
        if (!message) {
            emptied = true;
            break;
        }
        if (DumpAll(message->strFile, message->ulLine, message->ucLevel, message->strMessage, message->time)) {
            ++iMsgDumpedCount;
            ++written;
        }
        delete message;
        if (remaining == 0) {
            emptied = true;
            break;
        }
    }
    if (emptied && iMsgDumpedCount > 0) {
        iMsgDumpedCount = 0;
        NotifyErrorLogChanged();
    }
}

void FlushQueuedMsgsToLogFile()
{
    {
        CCriticalSectionProtectScope queue(&ZBLogCS_G);
        while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(nullptr)) {
            DumpAll(message->strFile, message->ulLine, message->ucLevel, message->strMessage, message->time);
            delete message;
        }
    }
    NotifyErrorLogChanged();
}

CAtlString GetServiceLogFileName()
{
    CCriticalSectionProtectScope fileLock(&ZBLogFileHandleCS_G);
    return OwnCopy(strLogFileName_G);
}

unsigned long GetServiceLogLineNumber()
{
    return ulLogLineNum_G.load();
}
