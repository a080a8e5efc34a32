#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/String.h"

namespace pf {

// The platform layer's Date: an instant plus an offset from GMT in hours. The calendar fields show
// the instant at that offset. Setting the offset keeps the instant and moves the fields; setting a
// field keeps the offset and moves the instant (out-of-range fields roll over: day 32 of May is
// 1 June). A value type: every copy is a Date of its own. Compared by instant.
class Date {
public:
    // The current moment at the machine's offset at this moment.
    static Date now();
    // The given wall-clock fields at the given offset (hours, may be fractional: +5.75).
    Date(int year, int month, int day, int hour, int minute, int second, double gmtOffsetHours);
    // The instant `utcSeconds` (seconds since 1970-01-01 00:00:00 GMT) at the given offset.
    static Date fromUnixSeconds(int64_t utcSeconds, double gmtOffsetHours);
    // Same as now().
    Date();

    double GMTOffset() const { return offsetSeconds_ / 3600.0; }
    void setGMTOffset(double hours);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 = Sunday .. 7 = Saturday.
    int DayOfWeek() const;
    void setYear(int v);
    void setMonth(int v);
    void setDay(int v);
    void setHour(int v);
    void setMinute(int v);
    void setSecond(int v);

    // "YYYY-MM-DD HH:MM:SS" of the fields at the date's offset, every field after the year in two
    // digits. Setting parses that form (or "YYYY-MM-DD", time 00:00:00) into the fields, keeping
    // the offset; a text in neither form, or with a field out of range (month 1-12, day 1-31, hour
    // 0-23, minute and second 0-59), leaves the date unchanged and returns false. Day 30 of
    // February rolls over into March.
    String SQLDateTime() const;
    bool setSQLDateTime(const String& text);
    // "YYYY-MM-DD".
    String SQLDate() const;

    // The operating system's (the system locale's) short and long date and short time texts of the
    // fields at the date's offset. ShortTime shows hours and minutes, never seconds. A letter of
    // the locale's time format that has no printed form here is not shown as itself: a day period
    // ("B" of zh_TW's "Bh:mm") shows as the locale's AM or PM text, any other is left out.
    String ShortDate() const;
    String LongDate() const;
    String ShortTime() const;

    int64_t unixSeconds() const { return utc_; }
    // Seconds since 1904-01-01 00:00:00 GMT, the platform layer's TotalSeconds.
    double TotalSeconds() const;
    void setTotalSeconds(double seconds);

    friend bool operator==(const Date& a, const Date& b) { return a.utc_ == b.utc_; }
    friend auto operator<=>(const Date& a, const Date& b) { return a.utc_ <=> b.utc_; }

    // Injection points for tests. The clock gives the current instant in Unix seconds; the zone
    // gives the machine's GMT offset in hours at a given instant (daylight saving included). Pass
    // an empty function to restore the system's. The system's zone is looked up once, on first
    // use, and again after each setZone.
    using Clock = std::function<int64_t()>;
    using Zone = std::function<double(int64_t utcSeconds)>;
    static void setClock(Clock clock);
    static void setZone(Zone zone);
    // The locale the texts follow, by name ("zh_TW"), instead of the system's; a short time format
    // given with it stands in for the locale's own, as a locale's data may give it ("Bh:mm"). An
    // empty name restores the system's locale.
    static void setLocale(const String& name, const String& shortTimeFormat = String());
    // The machine's GMT offset in hours at an instant, through the injected zone if any.
    static double machineOffsetAt(int64_t utcSeconds);

private:
    int64_t utc_ = 0;
    int32_t offsetSeconds_ = 0;
};

}  // namespace pf
