#include "WinTime.h"

#include <sys/time.h>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "MonotonicClock.h"

namespace {

void FromBrokenDown(const struct tm& tm, WORD milliseconds, SYSTEMTIME* st)
{
    st->wYear = static_cast<WORD>(tm.tm_year + 1900);
    st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st->wDay = static_cast<WORD>(tm.tm_mday);
    st->wHour = static_cast<WORD>(tm.tm_hour);
    st->wMinute = static_cast<WORD>(tm.tm_min);
    st->wSecond = static_cast<WORD>(tm.tm_sec);
    st->wMilliseconds = milliseconds;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// One piece of a Win32 time format: a quoted literal, or a run of one repeated character.
struct FormatRun
{
    QString text;
    bool quoted;
};

QList<FormatRun> SplitRuns(const QString& format)
{
    QList<FormatRun> runs;
    for (int i = 0; i < format.size();) {
        int end = i + 1;
        bool quoted = format[i] == QLatin1Char('\'');
        if (quoted) {
            while (end < format.size() && format[end] != QLatin1Char('\''))
                ++end;
            end = std::min(end + 1, static_cast<int>(format.size()));
        } else {
            while (end < format.size() && format[end] == format[i])
                ++end;
        }
        runs.append({format.mid(i, end - i), quoted});
        i = end;
    }
    return runs;
}

// Win32 time format to Qt time format. Hours follow the 12-hour clock whenever a marker is
// present. "tt" becomes Qt's AM/PM marker; a single "t" becomes the marker's first letter,
// written with the hours as literals so that Qt keeps the 12-hour clock without "AP".
QString ToQtTimeFormat(const QString& format, const QTime& time)
{
    const QList<FormatRun> runs = SplitRuns(format);
    bool singleMarker = false;
    bool fullMarker = false;
    for (const FormatRun& run : runs) {
        if (!run.quoted && run.text[0] == QLatin1Char('t'))
            (run.text.size() == 1 ? singleMarker : fullMarker) = true;
    }
    const bool literalHours = singleMarker && !fullMarker;
    const bool afternoon = time.hour() >= 12;
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;

    QString result;
    for (const FormatRun& run : runs) {
        const QChar c = run.quoted ? QChar() : run.text[0];
        const bool twoLetters = run.text.size() > 1;
        if ((c == QLatin1Char('h') || c == QLatin1Char('H')) && literalHours)
            result += Quoted(QString::number(hour12).rightJustified(twoLetters ? 2 : 1, QLatin1Char('0')));
        else if (c == QLatin1Char('h') || c == QLatin1Char('H'))
            result += run.text.toLower();
        else if (c == QLatin1Char('t') && twoLetters)
            result += QStringLiteral("AP");
        else if (c == QLatin1Char('t'))
            result += Quoted(afternoon ? QStringLiteral("P") : QStringLiteral("A"));
        else
            result += run.text;
    }
    return result;
}

int CopyOut(const QString& text, wchar_t* buf, int size)
{
    const std::wstring wide = text.toStdWString();
    const int length = static_cast<int>(wide.size());
    if (buf != nullptr && size > 0 && size >= length)
        wmemcpy(buf, wide.data(), wide.size());
    return length;
}

}  // namespace

DWORD GetTickCount()
{
    return static_cast<DWORD>(MonotonicClock::Milliseconds());
}

void Sleep(DWORD ms)
{
    timespec left = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
    }
}

void GetSystemTime(SYSTEMTIME* st)
{
    time_t now = time(nullptr);
    struct tm tm;
    gmtime_r(&now, &tm);
    FromBrokenDown(tm, 0, st);
}

void GetLocalTime(SYSTEMTIME* st)
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    struct tm tm;
    localtime_r(&now.tv_sec, &tm);
    FromBrokenDown(tm, static_cast<WORD>(now.tv_usec / 1000), st);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft)
{
    if (st == nullptr || ft == nullptr)
        return FALSE;
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    tm.tm_year = st->wYear - 1900;
    tm.tm_mon = st->wMonth - 1;
    tm.tm_mday = st->wDay;
    tm.tm_hour = st->wHour;
    tm.tm_min = st->wMinute;
    tm.tm_sec = st->wSecond;
    tm.tm_isdst = -1;
    const time_t seconds = timegm(&tm);
    if (seconds < 0 || seconds > std::numeric_limits<DWORD>::max())
        return FALSE;
    ft->dwLowDateTime = static_cast<DWORD>(seconds);
    ft->dwHighDateTime = 0;
    return TRUE;
}

int GetTimeFormat(LCID, DWORD, const SYSTEMTIME* st, const wchar_t* format, wchar_t* buf, int size)
{
    const QTime time = st ? QTime(st->wHour, st->wMinute, st->wSecond) : QTime::currentTime();
    const QString qtFormat = format ? ToQtTimeFormat(QString::fromWCharArray(format), time)
                                    : QStringLiteral("h:mm AP");
    return CopyOut(time.toString(qtFormat), buf, size);
}

int GetDateFormat(LCID, DWORD, const SYSTEMTIME* st, const wchar_t* format, wchar_t* buf, int size)
{
    const QDateTime when = st ? QDateTime(QDate(st->wYear, st->wMonth, st->wDay),
                                          QTime(st->wHour, st->wMinute, st->wSecond))
                              : QDateTime::currentDateTime();
    const QString qtFormat = format ? QString::fromWCharArray(format) : QLocale::system().dateFormat();
    return CopyOut(when.toString(qtFormat), buf, size);
}
