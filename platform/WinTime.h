#pragma once
// Win32 time calls: tick count, sleep, calendar time records and time/date formatting.

#include "WinDefs.h"

struct _SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;      // 1 to 12
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef _SYSTEMTIME SYSTEMTIME;
typedef _SYSTEMTIME* LPSYSTEMTIME;

// In this emulation the low half holds seconds since 1970-01-01 00:00:00 UTC, the high half 0.
struct _FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
typedef _FILETIME FILETIME;
typedef _FILETIME* LPFILETIME;

// Milliseconds of the monotonic clock, wrapping at 32 bits.
DWORD GetTickCount();
// Blocks the calling thread for ms milliseconds.
void Sleep(DWORD ms);

// The current time in UTC; milliseconds 0.
void GetSystemTime(SYSTEMTIME* st);
// The current local time with milliseconds.
void GetLocalTime(SYSTEMTIME* st);
// Reads the record as UTC (milliseconds ignored). FALSE before 1970 or past 32 bits of seconds.
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);

// Formats the record's time (the current time for a null record) with a Win32 time format
// (h, hh, H, HH, m, mm, s, ss, t, tt; "h:mm tt" when format is null). Returns the length of
// the text; copies it, without a terminator, only when buf is given and size is at least that
// length. locale and flags are ignored.
int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* st, const wchar_t* format, wchar_t* buf,
                  int size);
// Formats the record's date and time with a Qt date-time format, or the system locale's date
// format when format is null. Result and copying as GetTimeFormat.
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* st, const wchar_t* format, wchar_t* buf,
                  int size);
