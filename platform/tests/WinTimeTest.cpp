#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <QDate>
#include <string>

#include "WinTime.h"

namespace {

uint64_t MonotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000;
}

// Sets TZ for the lifetime of the object.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* previous = getenv("TZ");
        m_hadPrevious = previous != nullptr;
        m_previous = previous ? previous : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadPrevious)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadPrevious;
    std::string m_previous;
};

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms = 0)
{
    SYSTEMTIME st = {};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    st.wMilliseconds = ms;
    return st;
}

TEST(WinTime, TickCountRunsOnTheMonotonicClock)
{
    // Read between two monotonic readings: within them whatever runs in between.
    const uint64_t monotonicFirst = MonotonicMs();
    const DWORD tick = GetTickCount();
    const uint64_t monotonicLast = MonotonicMs();
    EXPECT_LE(static_cast<DWORD>(tick - static_cast<DWORD>(monotonicFirst)),
              static_cast<DWORD>(monotonicLast - monotonicFirst));

    const DWORD before = GetTickCount();
    const uint64_t monotonicBefore = MonotonicMs();
    Sleep(120);
    const DWORD slept = GetTickCount() - before;
    EXPECT_GE(slept, 120u);
    EXPECT_LT(slept, 1200u);
    EXPECT_GE(MonotonicMs() - monotonicBefore, 120u);
}

TEST(WinTime, SystemAndLocalTimeBreakDownTheCalendar)
{
    ScopedTimeZone zone("XST-3");  // three hours east of UTC, no daylight saving
    SYSTEMTIME utc, local;
    time_t now;
    do {
        now = time(nullptr);
        GetSystemTime(&utc);
        GetLocalTime(&local);
    } while (time(nullptr) != now);
    struct tm expected;
    gmtime_r(&now, &expected);
    EXPECT_EQ(utc.wYear, expected.tm_year + 1900);
    EXPECT_EQ(utc.wMonth, expected.tm_mon + 1);
    EXPECT_EQ(utc.wDay, expected.tm_mday);
    EXPECT_EQ(utc.wDayOfWeek, expected.tm_wday);
    EXPECT_EQ(utc.wHour, expected.tm_hour);
    EXPECT_EQ(utc.wMinute, expected.tm_min);
    EXPECT_EQ(utc.wSecond, expected.tm_sec);
    EXPECT_EQ(utc.wMilliseconds, 0);
    EXPECT_EQ(local.wHour, (utc.wHour + 3) % 24);
    EXPECT_EQ(local.wMinute, utc.wMinute);
    EXPECT_LT(local.wMilliseconds, 1000);
}

TEST(WinTime, SystemTimeToFileTimeReadsTheRecordAsUtc)
{
    struct Case
    {
        SYSTEMTIME st;
        BOOL result;
        DWORD seconds;
    };
    const Case cases[] = {
        {Time(1970, 1, 1, 0, 0, 0), TRUE, 0},
        {Time(2001, 9, 9, 1, 46, 40, 999), TRUE, 1000000000u},
        {Time(2024, 2, 29, 12, 0, 0), TRUE, 1709208000u},
        {Time(2106, 2, 7, 6, 28, 15), TRUE, 4294967295u},
        {Time(2106, 2, 7, 6, 28, 16), FALSE, 0},
        {Time(1969, 12, 31, 23, 59, 59), FALSE, 0},
    };
    for (const char* zone : {"XST-5", "YST8", "UTC0"}) {
        ScopedTimeZone scoped(zone);
        for (const Case& c : cases) {
            FILETIME ft = {77, 77};
            EXPECT_EQ(SystemTimeToFileTime(&c.st, &ft), c.result) << zone << " " << c.st.wYear;
            if (c.result) {
                EXPECT_EQ(ft.dwLowDateTime, c.seconds) << zone << " " << c.st.wYear;
                EXPECT_EQ(ft.dwHighDateTime, 0u);
            }
        }
    }
}

TEST(WinTime, TimeFormatsFollowTheWin32Markers)
{
    struct Case
    {
        WORD hour, minute, second;
        const wchar_t* format;
        const wchar_t* text;
    };
    const Case cases[] = {
        {14, 5, 0, nullptr, L"2:05 PM"},
        {14, 5, 0, L"hh:mm tt", L"02:05 PM"},
        {14, 5, 0, L"HH:mm", L"14:05"},
        {9, 5, 7, L"H:mm:ss", L"9:05:07"},
        {9, 5, 0, L"hh:mm tt", L"09:05 AM"},
        {14, 5, 0, L"h:mm t", L"2:05 P"},
        {9, 5, 0, L"h:mm t", L"9:05 A"},
        {0, 30, 0, L"hh:mm:ss t", L"12:30:00 A"},
        {12, 0, 0, L"h t", L"12 P"},
        {23, 59, 59, L"hh:mm:ss t", L"11:59:59 P"},
        {14, 5, 0, L"'at' h:mm tt", L"at 2:05 PM"},
    };
    for (const Case& c : cases) {
        const SYSTEMTIME st = Time(2024, 3, 9, c.hour, c.minute, c.second);
        wchar_t buf[64];
        wmemset(buf, L'#', 64);
        const int length = GetTimeFormat(0, 0, &st, c.format, buf, 64);
        EXPECT_EQ(std::wstring(buf, length > 0 ? length : 0), c.text) << (c.format ? c.format : L"(none)");
        EXPECT_EQ(buf[length], L'#') << "no terminator is written";
    }
}

TEST(WinTime, FormatsWithoutARecordShowTheLocalTimeOfTheZone)
{
    for (const char* zone : {"XST-3", "YST5"}) {
        ScopedTimeZone scoped(zone);
        SYSTEMTIME before, after;
        wchar_t buf[8] = {};
        int length;
        do {
            GetLocalTime(&before);
            length = GetTimeFormat(0, 0, nullptr, L"H", buf, 8);
            GetLocalTime(&after);
        } while (before.wHour != after.wHour);
        EXPECT_EQ(std::wstring(buf, length), std::to_wstring(before.wHour)) << zone;
    }
}

TEST(WinTime, FormatsAreCopiedOnlyWhenTheyFit)
{
    const SYSTEMTIME st = Time(2024, 3, 9, 14, 5, 0);
    wchar_t buf[16];
    wmemset(buf, L'#', 16);
    EXPECT_EQ(GetTimeFormat(0, 0, &st, nullptr, nullptr, 0), 7);
    EXPECT_EQ(GetTimeFormat(0, 0, &st, nullptr, buf, 0), 7);
    EXPECT_EQ(GetTimeFormat(0, 0, &st, nullptr, buf, 6), 7);
    EXPECT_EQ(buf[0], L'#');
    EXPECT_EQ(GetTimeFormat(0, 0, &st, nullptr, buf, 7), 7);
    EXPECT_EQ(std::wstring(buf, 8), L"2:05 PM#");
}

TEST(WinTime, DateFormatsUseQtDateTimeFormats)
{
    struct Case
    {
        const wchar_t* format;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"yyyy-MM-dd", L"2024-03-09"},
        {L"dd.MM.yy HH:mm:ss", L"09.03.24 14:05:30"},
        {L"d/M/yyyy", L"9/3/2024"},
    };
    const SYSTEMTIME st = Time(2024, 3, 9, 14, 5, 30);
    for (const Case& c : cases) {
        wchar_t buf[64] = {};
        const int length = GetDateFormat(0, 0, &st, c.format, buf, 64);
        EXPECT_EQ(std::wstring(buf, length), c.text) << c.format;
    }
    wchar_t buf[128] = {};
    const int length = GetDateFormat(0, 0, &st, nullptr, buf, 128);
    EXPECT_GT(length, 0);
    EXPECT_NE(std::wstring(buf, length).find(L"2024"), std::wstring::npos) << std::wstring(buf, length);

    EXPECT_EQ(GetDateFormat(0, 0, nullptr, L"yyyy", buf, 128), 4);
    EXPECT_EQ(std::wstring(buf, 4), QString::number(QDate::currentDate().year()).toStdWString());
}

}  // namespace
