/*
 * Checks points in time and spans of time against fixed values: built from local parts or a
 * FILETIME, read back part by part, formatted, added and subtracted. Local parts and Format depend
 * on the time zone, while GetTime and FormatGmt do not, so the cases with a known count of seconds
 * since 1970 use the latter. The difference of two CTime objects is a CTimeSpan that leads back to
 * the start when taken off again. The tests share no state and can run in any order.
 */
#include "platform/Time.h"

#include <gtest/gtest.h>

// The local dates below lie away from any clock change of the time zones in
// use, so that the results hold wherever the tests run.

TEST(Time, LocalPartsRoundTrip)
{
    struct Case { int y, mo, d, h, mi, s; int dayOfWeek; };
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 58, 5}, // a leap day, a Thursday
        {2000, 1, 1, 0, 0, 0, 7},     // a Saturday
        {1999, 12, 31, 12, 30, 15, 6},
    };
    for (const Case& c : cases) {
        const CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
        SYSTEMTIME st = {};
        ASSERT_TRUE(t.GetAsSystemTime(st));
        EXPECT_EQ(CTime(st), t);
        // SYSTEMTIME counts Sunday as 0 and GetDayOfWeek counts it as 1, hence the one taken off:
        // the Thursday in the table is 5 there and 4 here.
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek - 1);
    }
    // Parts past their range carry over.
    EXPECT_EQ(CTime(2023, 1, 32, 0, 0, 0), CTime(2023, 2, 1, 0, 0, 0));
}

TEST(Time, Format)
{
    const CTime t(2024, 2, 5, 9, 7, 3);
    struct Case { const char* format; const char* expected; };
    const Case cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-02-05 09:07:03"},
        {"%d/%m/%y", "05/02/24"},
        {"%j", "036"},
        {"%%", "%"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(t.Format(c.format), c.expected) << c.format;
    // A result longer than the first buffer is not cut.
    CString many;
    for (int i = 0; i < 40; ++i)
        many += "%Y";
    // Each "%Y" grows to the four characters of "2024", so 40 of them give 160.
    EXPECT_EQ(t.Format(many).GetLength(), 160);
    EXPECT_STREQ(CTime(static_cast<time_t>(0)).FormatGmt("%Y-%m-%d %H:%M"), "1970-01-01 00:00");
}

TEST(Time, ArithmeticWithSpans)
{
    const CTime start(2024, 2, 28, 22, 30, 0);
    const CTime later = start + CTimeSpan(1, 2, 45, 10);
    EXPECT_STREQ(later.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 01:15:10"); // through the leap day
    const CTimeSpan diff = later - start;
    // A day and two hours are 26 hours, with 45 minutes that is 1605 minutes, and with 10 seconds
    // 96310 seconds.
    EXPECT_EQ(diff.GetTotalSeconds(), ((24 + 2) * 60 + 45) * 60 + 10);
    EXPECT_EQ(later - diff, start);
    EXPECT_LT(start, later);

    CTime t = start;
    t += CTimeSpan(0, 0, 0, 90);
    t -= CTimeSpan(0, 0, 1, 0);
    EXPECT_EQ(t - start, CTimeSpan(30));
}

TEST(TimeSpan, PartsAndTotals)
{
    struct Case { CTimeSpan span; long long days, hours, minutes, seconds, totalHours, totalMinutes; };
    // Totals are cut toward zero and a negative span carries its sign into its parts: minus 90
    // minutes is 0 days, -1 hour and -30 minutes, and -1 hour in total, not -2.
    const Case cases[] = {
        {CTimeSpan(2, 3, 4, 5), 2, 3, 4, 5, 51, 3064},
        {CTimeSpan(0, 25, 61, 61), 1, 2, 2, 1, 26, 1562}, // parts carry over
        {-CTimeSpan(0, 1, 30, 0), 0, -1, -30, 0, -1, -90},
        {CTimeSpan(0), 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.GetDays(), c.days) << c.span.GetTotalSeconds();
        EXPECT_EQ(c.span.GetHours(), c.hours) << c.span.GetTotalSeconds();
        EXPECT_EQ(c.span.GetMinutes(), c.minutes) << c.span.GetTotalSeconds();
        EXPECT_EQ(c.span.GetSeconds(), c.seconds) << c.span.GetTotalSeconds();
        EXPECT_EQ(c.span.GetTotalHours(), c.totalHours) << c.span.GetTotalSeconds();
        EXPECT_EQ(c.span.GetTotalMinutes(), c.totalMinutes) << c.span.GetTotalSeconds();
    }
}

TEST(Time, FileTimeIsAnAbsoluteMoment)
{
    // 2001-09-09 01:46:40 UTC is 1000000000 seconds after 1970.
    const unsigned long long ticks = (1000000000ULL + 11644473600ULL) * 10000000ULL + 9999999ULL;
    // The added 9999999 ticks of 100 nanoseconds are one tick short of a second, so the result
    // shows that a fraction is dropped and not rounded up.
    const FILETIME ft = {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
    EXPECT_EQ(CTime(ft).GetTime(), 1000000000);
    EXPECT_STREQ(CTime(ft).FormatGmt("%Y-%m-%d %H:%M:%S"), "2001-09-09 01:46:40");

    const CTime before = CTime::GetCurrentTime();
    EXPECT_GT(before.GetYear(), 2000);
}
