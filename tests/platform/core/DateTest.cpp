/*
 * Tests pf::Date, which keeps one instant plus a GMT offset in hours that decides the shown
 * fields. The cases cover offsets that move the fields but not the instant, a Gregorian calendar
 * that holds far from 1970, rolling setters, SQL parsing, an injected clock, zone and locale, and
 * the cached system zone. TearDown restores all of these after every test so none leaks into the
 * next.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include "platform/core/Date.h"

using namespace pf;

namespace {
// Restores the system clock, zone and TZ after each test.
class DateTest : public ::testing::Test {
protected:
    // Empty functions and an empty locale give Date back its system clock, zone and default
    // locale; tzset makes the C library reread the restored TZ.
    void TearDown() override {
        Date::setClock({});
        Date::setZone({});
        Date::setLocale("");
        setenv("TZ", "UTC", 1);
        tzset();
    }
};
}  // namespace

TEST_F(DateTest, OffsetMovesTheFieldsNotTheInstant) {
    // 2012-06-08 16:00:00 GMT.
    Date d(2012, 6, 8, 16, 0, 0, 0.0);
    const int64_t instant = d.unixSeconds();
    // 8 June 2012 is 15499 days after the epoch (42 years with 10 leap days give 15340, plus 159
    // days into 2012), and 15499 × 86400 + 16 h = 1339171200.
    EXPECT_EQ(instant, 1339171200);
    struct Case {
        double offset;
        const char* sql;
        int dayOfWeek;
    };
    // DayOfWeek counts Sunday as 1, so this Friday is 6; +9 h carries 16:00 past midnight into
    // Saturday (7), and -16.5 h goes back to Thursday (5).
    const Case cases[] = {
        {2.0, "2012-06-08 18:00:00", 6},   {-4.0, "2012-06-08 12:00:00", 6},
        {5.75, "2012-06-08 21:45:00", 6},  {9.0, "2012-06-09 01:00:00", 7},
        {-16.5, "2012-06-07 23:30:00", 5},
    };
    for (const auto& c : cases) {
        d.setGMTOffset(c.offset);
        EXPECT_EQ(d.unixSeconds(), instant);
        EXPECT_EQ(d.GMTOffset(), c.offset);
        EXPECT_EQ(d.SQLDateTime().str(), c.sql);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek);
    }
    // Same wall-clock fields at another offset are another instant.
    EXPECT_EQ(Date(2012, 6, 8, 21, 45, 0, 5.75), Date(2012, 6, 8, 16, 0, 0, 0.0));
    // 16:00 at +2 is 14:00 GMT, so comparison orders instants, not fields.
    EXPECT_LT(Date(2012, 6, 8, 16, 0, 0, 2.0), Date(2012, 6, 8, 16, 0, 0, 0.0));
}

TEST_F(DateTest, TheCalendarHoldsFarFromTheEpoch) {
    struct Case {
        int year, month, day;
        int64_t unixSeconds;
        int shownYear, shownMonth, shownDay;
    };
    // Year 0 exists and is a leap year; its 29 February lies 366 - 59 = 307 days before 1 January
    // of year 1, so -62135596800 - 307 × 86400 = -62162121600. The last row goes far past 32-bit
    // seconds.
    const Case cases[] = {
        {2000, 2, 29, 951782400, 2000, 2, 29},
        {1900, 2, 29, -2203891200, 1900, 3, 1},  // no leap day in 1900
        {1600, 2, 29, -11670998400, 1600, 2, 29},
        {1, 1, 1, -62135596800, 1, 1, 1},
        {0, 2, 29, -62162121600, 0, 2, 29},
        {-1, 12, 31, -62167305600, -1, 12, 31},
        {9999, 12, 31, 253402214400, 9999, 12, 31},
        {40000, 2, 29, 1200115958400, 40000, 2, 29},
        {-40001, 3, 1, -1324471737600, -40001, 3, 1},
        {2000000000, 1, 1, 63113841832780800, 2000000000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(Date(c.year, c.month, c.day, 0, 0, 0, 0.0).unixSeconds(), c.unixSeconds);
        // Reading back gives the same fields, except that 29 February 1900, which never existed,
        // becomes 1 March.
        const Date back = Date::fromUnixSeconds(c.unixSeconds, 0.0);
        EXPECT_EQ(back.Year(), c.shownYear);
        EXPECT_EQ(back.Month(), c.shownMonth);
        EXPECT_EQ(back.Day(), c.shownDay);
    }
}

TEST_F(DateTest, FieldSettersRollOverAndKeepTheOffset) {
    // Setters accept out-of-range values and carry the excess upward: day 32 of May is 1 June,
    // second 60 rolls into the next day, month 14 is February of 2013, and hour -1 and day 0 step
    // back.
    Date d(2012, 5, 31, 23, 59, 59, -4.0);
    d.setDay(32);
    EXPECT_EQ(d.SQLDateTime().str(), "2012-06-01 23:59:59");
    d.setSecond(60);
    EXPECT_EQ(d.SQLDateTime().str(), "2012-06-02 00:00:00");
    d.setMonth(14);
    EXPECT_EQ(d.SQLDateTime().str(), "2013-02-02 00:00:00");
    d.setHour(-1);
    EXPECT_EQ(d.SQLDateTime().str(), "2013-02-01 23:00:00");
    d.setDay(0);
    EXPECT_EQ(d.SQLDateTime().str(), "2013-01-31 23:00:00");
    d.setMinute(90);
    EXPECT_EQ(d.SQLDateTime().str(), "2013-02-01 00:30:00");
    Date leap(2012, 2, 29, 9, 4, 0, 0.0);
    leap.setYear(2013);
    EXPECT_EQ(leap.SQLDate().str(), "2013-03-01");
    EXPECT_EQ(d.GMTOffset(), -4.0);
    // Times before 1970 count down from the epoch: one second before it is -1.
    EXPECT_EQ(Date(1969, 12, 31, 23, 59, 59, 0).unixSeconds(), -1);
    // TotalSeconds counts from 1 January 1904 instead of 1970.
    EXPECT_EQ(Date(1904, 1, 1, 0, 0, 0, 0).TotalSeconds(), 0);
}

TEST_F(DateTest, SQLDateTimeParseAndPrint) {
    struct Case {
        const char* text;
        bool ok;
        const char* printed;
    };
    // An impossible day like 30 February parses and rolls over, but month 13, hour 24, other
    // separators, single digits or letters fail, and a failed parse leaves the fields untouched.
    const Case cases[] = {
        {"2012-03-05 09:04:00", true, "2012-03-05 09:04:00"},
        {"2012-06-08", true, "2012-06-08 00:00:00"},
        {"2012-02-30 10:00:00", true, "2012-03-01 10:00:00"},
        {"2012-06-08T16:00:00Z", false, "2000-01-01 00:00:00"},
        {"2012-6-8 16:00:00", false, "2000-01-01 00:00:00"},
        {"2012-13-01", false, "2000-01-01 00:00:00"},
        {"2012-06-08 24:00:00", false, "2000-01-01 00:00:00"},
        {"", false, "2000-01-01 00:00:00"},
        {"abcd-ef-gh", false, "2000-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        Date d(2000, 1, 1, 0, 0, 0, 5.75);
        EXPECT_EQ(d.setSQLDateTime(c.text), c.ok) << c.text;
        EXPECT_EQ(d.SQLDateTime().str(), c.printed) << c.text;
        EXPECT_EQ(d.GMTOffset(), 5.75);
    }
}

TEST_F(DateTest, InjectedClockAndZone) {
    // A default-constructed Date takes its instant from the clock and its offset from the zone, so
    // 16:00 GMT at +9 shows 01:00 the next day.
    Date::setClock([] { return int64_t{1339171200}; });
    Date::setZone([](int64_t) { return 9.0; });
    const Date now;
    EXPECT_EQ(now.unixSeconds(), 1339171200);
    EXPECT_EQ(now.GMTOffset(), 9.0);
    EXPECT_EQ(now.SQLDateTime().str(), "2012-06-09 01:00:00");
    Date copy = now;
    copy.setHour(3);  // a copy is a date of its own
    EXPECT_EQ(now.Hour(), 1);
}

TEST_F(DateTest, SystemZoneFollowsDaylightSaving) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // Without resetting the zone, the rules cached for the earlier TZ would still answer.
    Date::setZone({});
    const int64_t winter = Date(2012, 1, 15, 12, 0, 0, 0).unixSeconds();
    const int64_t summer = Date(2012, 6, 8, 16, 0, 0, 0).unixSeconds();
    EXPECT_EQ(Date::machineOffsetAt(winter), 1.0);
    EXPECT_EQ(Date::machineOffsetAt(summer), 2.0);
    Date::setClock([=] { return summer; });
    // The clock is injected but the zone is the system's, so 16:00 GMT shows as Berlin summer
    // time.
    EXPECT_EQ(Date::now().SQLDateTime().str(), "2012-06-08 18:00:00");
    setenv("TZ", "Asia/Kathmandu", 1);
    tzset();
    Date::setZone({});
    EXPECT_EQ(Date::machineOffsetAt(summer), 5.75);
}

// The zone's rules are read once: kick-off times of a whole table do not each look them up.
TEST_F(DateTest, SystemZoneIsLookedUpOnceUntilTheZoneIsSetAgain) {
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    Date::setZone({});
    const int64_t at = Date(2012, 6, 8, 16, 0, 0, 0).unixSeconds();
    EXPECT_EQ(Date::machineOffsetAt(at), 9.0);
    setenv("TZ", "America/Caracas", 1);
    tzset();
    // TZ changed without setZone: the cached Tokyo offset still answers.
    EXPECT_EQ(Date::machineOffsetAt(at), 9.0);
    Date::setZone([](int64_t) { return -4.0; });
    EXPECT_EQ(Date::machineOffsetAt(at), -4.0);
    Date::setZone({});
    // Resetting the zone drops the cache, so Caracas's 2012 offset is read.
    EXPECT_EQ(Date::machineOffsetAt(at), -4.5);
}

TEST_F(DateTest, SystemTextsUseTheFieldsAtTheOffset) {
    // The tests run in the C locale.
    Date d(2012, 6, 8, 16, 5, 9, 0.0);
    d.setGMTOffset(2.0);
    EXPECT_EQ(d.ShortTime().str(), "18:05");
    EXPECT_EQ(d.LongDate().str(), "Friday, 8 June 2012");
    EXPECT_EQ(d.ShortDate().str(), "8 Jun 2012");
}

// A kick-off time in the locale's short time format, with no letter printed as itself: zh_TW's
// day period "B" shows as its afternoon text, the other locales as they always did.
TEST_F(DateTest, ShortTimeShowsNoLetterOfTheFormatAsItself) {
    struct Case {
        const char* locale;
        const char* format;  // "": the locale's own
        int hour;
        int minute;
        const char* time;
    };
    // An empty format takes the locale's own pattern. The given patterns show day-period letters
    // printed as AM/PM text, seconds and zone fields left out, quoted text kept as written, and K
    // yielding 24-hour text.
    const Case cases[] = {
        {"zh_TW", "", 18, 45, "\u4e0b\u53486:45"},
        {"zh_TW", "", 8, 5, "\u4e0a\u53488:05"},
        {"zh_HK", "", 18, 45, "\u4e0b\u53486:45"},
        {"en_US", "", 18, 45, "6:45 PM"},
        {"en_US", "", 0, 30, "12:30 AM"},
        {"de_DE", "", 18, 45, "18:45"},
        {"ko_KR", "", 18, 45, "\uc624\ud6c4 6:45"},
        {"el_GR", "", 18, 45, "6:45 \u039c.\u039c."},
        {"fr_CA", "", 18, 45, "18 h 45"},
        {"bg_BG", "", 18, 45, "18:45 \u0447."},
        // Formats as a locale's data may give them.
        {"en_US", "Bh:mm", 18, 45, "PM6:45"},
        {"en_US", "h:mm B", 9, 10, "9:10 AM"},
        {"en_US", "h:mm b", 18, 45, "6:45 PM"},
        {"en_US", "h:mm a B", 18, 45, "6:45 pm"},
        {"en_US", "Bh:mm:ss", 18, 45, "PM6:45"},
        {"en_US", "HH:mm x", 18, 45, "18:45"},
        {"en_US", "v HH:mm", 18, 45, "18:45"},
        {"en_US", "H 'Uhr' mm", 8, 45, "8 Uhr 45"},
        {"en_US", "HH.mm", 18, 45, "18.45"},
        {"en_US", "'B' HH:mm", 18, 45, "B 18:45"},
        {"en_US", "K:mm B", 18, 45, "18:45"},
    };
    for (const Case& c : cases) {
        Date::setLocale(c.locale, c.format);
        Date d(2012, 6, 8, c.hour, c.minute, 0, 2.0);
        EXPECT_EQ(d.ShortTime().str(), c.time) << c.locale << " " << c.format;
    }
}

// The date texts follow the chosen locale too.
TEST_F(DateTest, DateTextsFollowTheChosenLocale) {
    Date::setLocale("de_DE");
    Date d(2012, 6, 8, 18, 45, 0, 2.0);
    // German short dates use dots and a two-digit year.
    EXPECT_EQ(d.ShortDate().str(), "08.06.12");
    EXPECT_EQ(d.LongDate().str(), "Freitag, 8. Juni 2012");
    Date::setLocale("");
    EXPECT_EQ(d.LongDate().str(), "Friday, 8 June 2012");
}
