/*
 * Holds an instant as whole UTC seconds since 1970 plus a fixed offset in seconds. Every field
 * getter recomputes year through second from the two, and every setter rebuilds the UTC seconds
 * from the fields, letting out-of-range fields roll over. Text forms cover fixed SQL date and time
 * text and Qt locale dates and times. Process-wide hooks replace the clock, the machine zone and
 * the text locale. TotalSeconds counts from 1904 instead of 1970.
 */
#include "platform/core/Date.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

namespace pf {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kUnixTo1904 = 2082844800;  // seconds from 1904-01-01 to 1970-01-01
// Offsets are clamped to plus or minus 24 hours.
constexpr int32_t kMaxOffset = 24 * 3600;

// Rounds toward negative infinity. C++ division truncates, so floorDiv(-1, 86400) corrects 0 to
// -1, which puts one second before 1970 on 1969-12-31.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The Gregorian calendar repeats every 400 years; the calendar types cover a few thousand years,
// so both conversions work within one such cycle and add the whole cycles apart.
constexpr int64_t kDaysPer400Years = 146097;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, any day).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    namespace chr = std::chrono;
    // Reduces the year to 0..399 so chrono's year range is never exceeded. For y=2024, cycles=5
    // and chrono sees year 24. The day is added unchecked, so day 0 or 32 rolls over.
    const int64_t cycles = floorDiv(y, 400);
    const chr::sys_days first =
        chr::year(static_cast<int>(y - cycles * 400)) / chr::month(static_cast<unsigned>(m)) / 1;
    return cycles * kDaysPer400Years + first.time_since_epoch().count() + (d - 1);
}

void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    namespace chr = std::chrono;
    // The inverse of daysFromCivil: it reduces z to less than one cycle from 1970, converts, then
    // adds the cycles back as years.
    const int64_t cycles = floorDiv(z, kDaysPer400Years);
    const chr::year_month_day date{chr::sys_days{chr::days{z - cycles * kDaysPer400Years}}};
    y = static_cast<int>(date.year()) + cycles * 400;
    m = static_cast<int>(static_cast<unsigned>(date.month()));
    d = static_cast<int>(static_cast<unsigned>(date.day()));
}

// Local seconds since 1970 of wall-clock fields; every field rolls over.
int64_t localSeconds(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                     int64_t second) {
    const int64_t m0 = month - 1;
    // Normalises the month into 1..12. Month 13 becomes January of the next year, and month 0
    // becomes December of the year before.
    year += floorDiv(m0, 12);
    const int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
    // The day rolls over as well: (2024, 3, 0) gives 2024-03-01 minus one day, which is Feb 29.
    const int64_t days = daysFromCivil(year, m, 1) + (day - 1);
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

// Rounds to whole seconds and clamps: 5.5 hours gives 19800, 30 hours gives 86400, and NaN or
// infinity gives 0.
int32_t offsetSecondsOf(double hours) {
    if (!std::isfinite(hours)) return 0;
    const double s = std::round(hours * 3600.0);
    if (s > kMaxOffset) return kMaxOffset;
    if (s < -kMaxOffset) return -kMaxOffset;
    return static_cast<int32_t>(s);
}

// Function-local statics hold the hooks set by setClock and setZone; an empty function means the
// system's own.
Date::Clock& clockFn() {
    static Date::Clock c;
    return c;
}
Date::Zone& zoneFn() {
    static Date::Zone z;
    return z;
}

// The machine's zone, looked up on first use (the lookup reads the zone's rules each time).
std::optional<QTimeZone>& machineZone() {
    // Caches the machine zone; setZone clears it so the next lookup reads the zone again.
    static std::optional<QTimeZone> zone;
    return zone;
}

int64_t currentUnixSeconds() {
    if (const auto& c = clockFn()) return c();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The sign goes before the padding, so -5 at width 4 gives "-0005".
void appendPadded(std::string& out, int64_t v, int width) {
    if (v < 0) {
        out += '-';
        v = -v;
    }
    const std::string digits = std::to_string(v);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Accepts exactly n ASCII digits at position at and fails if they run past the end; v may be
// partly written when it fails.
bool readDigits(const std::string& s, std::size_t at, std::size_t n, int& v) {
    if (at + n > s.size()) return false;
    v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    return true;
}

// The locale's time format without its seconds (and what follows them, e.g. milliseconds).
QString withoutSeconds(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u's') {
            // Drop the separator before the seconds, the seconds and any fraction after them.
            while (!out.isEmpty() && !out.back().isLetter() && out.back() != u'\'')
                out.chop(1);
            while (i < format.size() && format[i] == u's')
                ++i;
            qsizetype j = i;
            while (j < format.size() && !format[j].isLetter() && format[j] != u'\'' &&
                   format[j] != u' ')
                ++j;
            if (j < format.size() && format[j] == u'z') {
                while (j < format.size() && format[j] == u'z')
                    ++j;
                i = j;
            }
            --i;
            continue;
        }
        out += c;
    }
    return out;
}

// Whether the format holds, outside its quoted text, one of the letters.
bool holdsLetter(const QString& format, const char* letters) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        // Only ASCII letters outside quotes count; the check below 128 makes toLatin1 exact.
        if (!quoted && c.isLetter() && c.unicode() < 128 && std::strchr(letters, c.toLatin1()))
            return true;
    }
    return false;
}

// The time format with every pattern letter one that QTime prints as a field; QTime prints any
// other as the letter itself ("B" of zh_TW's "Bh:mm" gave "B18:45"). A day period it lacks (CLDR's
// "B" and "b") becomes its AM/PM field unless the format has one, which keeps a 12-hour hour
// (QTime prints "h" as 0-23 without AM/PM); any other such letter is left out with a space beside
// it. A format left without an hour is "HH:mm".
QString printableTimeFormat(const QString& format) {
    const bool hasDayPeriod = holdsLetter(format, "aA");
    bool dayPeriodAdded = false;
    QString out;
    bool quoted = false;
    const qsizetype n = format.size();
    // Letters are taken in runs of the same letter. Quote characters toggle quoting and are
    // copied, so quoted literals pass unchanged.
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        const bool patternLetter =
            !quoted && c.unicode() < 128 && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
        if (!patternLetter) {
            if (c == u'\'') quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && format[end] == c)
            ++end;
        if (std::strchr("hHmszt", c.toLatin1())) {
            out += format.mid(i, end - i);
        } else if (c == u'a' || c == u'A') {
            // "a", "A", "ap", "AP", "Ap", "aP".
            if (end < n && (format[end] == u'p' || format[end] == u'P')) ++end;
            out += format.mid(i, end - i);
        } else if ((c == u'B' || c == u'b') && !hasDayPeriod && !dayPeriodAdded) {
            out += QStringLiteral("AP");
            dayPeriodAdded = true;
        } else if (end < n && format[end].isSpace()) {
            ++end;
        } else if (!out.isEmpty() && out.back().isSpace()) {
            out.chop(1);
        }
        i = end;
    }
    // If no h or H remains, for example because every letter was dropped, the format falls back to
    // a 24-hour one.
    if (!holdsLetter(out, "hH")) return QStringLiteral("HH:mm");
    return out;
}

// The locale the texts follow when one is set in place of the system's, and the short time format
// standing in for its own.
struct ChosenLocale {
    std::optional<QLocale> locale;
    QString shortTimeFormat;
};
ChosenLocale& chosenLocale() {
    static ChosenLocale chosen;
    return chosen;
}

// The chosen locale overrides the system's whenever setLocale set a non-empty name.
QLocale textLocale() {
    const ChosenLocale& chosen = chosenLocale();
    return chosen.locale ? *chosen.locale : QLocale::system();
}

QString shortTimeFormatOf(const QLocale& locale) {
    const ChosenLocale& chosen = chosenLocale();
    // The replacement time format applies only with a chosen locale and only when it is non-empty;
    // otherwise the locale's own short format is used.
    if (chosen.locale && !chosen.shortTimeFormat.isEmpty()) return chosen.shortTimeFormat;
    return locale.timeFormat(QLocale::ShortFormat);
}

String toString(const QString& q) {
    const QByteArray b = q.toUtf8();
    return String(b.constData(), static_cast<std::size_t>(b.size()));
}

QString toQString(const String& s) {
    return QString::fromUtf8(s.str().data(), static_cast<qsizetype>(s.str().size()));
}

}  // namespace

// The offset is set first by the member initialiser, then subtracted. 2024-01-01 12:00 at +2 hours
// is stored as 10:00 UTC.
Date::Date(int year, int month, int day, int hour, int minute, int second, double gmtOffsetHours)
    : offsetSeconds_(offsetSecondsOf(gmtOffsetHours)) {
    utc_ = localSeconds(year, month, day, hour, minute, second) - offsetSeconds_;
}

// Builds a valid Date at the epoch, then overwrites both members, so the offset alone decides the
// fields.
Date Date::fromUnixSeconds(int64_t utcSeconds, double gmtOffsetHours) {
    Date d(1970, 1, 1, 0, 0, 0, 0.0);
    d.utc_ = utcSeconds;
    d.offsetSeconds_ = offsetSecondsOf(gmtOffsetHours);
    return d;
}

Date Date::now() {
    const int64_t t = currentUnixSeconds();
    // Uses the machine's offset at that instant, so daylight saving in force then is included.
    return fromUnixSeconds(t, machineOffsetAt(t));
}

Date::Date() {
    *this = now();
}

// utc_ is kept, so the instant stays the same and only the fields shift: 10:00 UTC at offset 0
// reads Hour 12 after setting +2.
void Date::setGMTOffset(double hours) {
    offsetSeconds_ = offsetSecondsOf(hours);
}

namespace {
struct Fields {
    int64_t year;
    int month, day, hour, minute, second;
};
Fields fieldsOf(int64_t utc, int32_t offset) {
    const int64_t local = utc + offset;
    // Because floorDiv is used, sod always stays within 0..86399: local -1 gives day -1 and 86399
    // seconds, that is 1969-12-31 23:59:59.
    const int64_t days = floorDiv(local, kSecondsPerDay);
    const int64_t sod = local - days * kSecondsPerDay;
    Fields f{};
    civilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(sod / 3600);
    f.minute = static_cast<int>(sod / 60 % 60);
    f.second = static_cast<int>(sod % 60);
    return f;
}
}  // namespace

// Each getter converts the whole date again, so reading several fields repeats the work.
int Date::Year() const {
    return static_cast<int>(fieldsOf(utc_, offsetSeconds_).year);
}
int Date::Month() const {
    return fieldsOf(utc_, offsetSeconds_).month;
}
int Date::Day() const {
    return fieldsOf(utc_, offsetSeconds_).day;
}
int Date::Hour() const {
    return fieldsOf(utc_, offsetSeconds_).hour;
}
int Date::Minute() const {
    return fieldsOf(utc_, offsetSeconds_).minute;
}
int Date::Second() const {
    return fieldsOf(utc_, offsetSeconds_).second;
}

int Date::DayOfWeek() const {
    const int64_t days = floorDiv(utc_ + offsetSeconds_, kSecondsPerDay);
    // Sunday is 1 and Saturday 7: day 0 (1970-01-01) gives 4+1 = 5, Thursday, and day 3 gives 1.
    return static_cast<int>(days + 4 - floorDiv(days + 4, 7) * 7) + 1;  // 1970-01-01: Thursday
}

// Changes one local field and rebuilds the instant at the same offset. Overflow rolls over, so
// setMonth(13) gives January of the next year and setDay(31) in February lands in March.
#define PF_DATE_SETTER(name, field)                                                               \
    void Date::name(int v) {                                                                      \
        Fields f = fieldsOf(utc_, offsetSeconds_);                                                \
        f.field = v;                                                                              \
        utc_ = localSeconds(f.year, f.month, f.day, f.hour, f.minute, f.second) - offsetSeconds_; \
    }

void Date::setYear(int v) {
    Fields f = fieldsOf(utc_, offsetSeconds_);
    // Feb 29 moved to a year that is not a leap year rolls to Mar 1, because the day is added to
    // the first of the month.
    utc_ = localSeconds(v, f.month, f.day, f.hour, f.minute, f.second) - offsetSeconds_;
}
PF_DATE_SETTER(setMonth, month)
PF_DATE_SETTER(setDay, day)
PF_DATE_SETTER(setHour, hour)
PF_DATE_SETTER(setMinute, minute)
PF_DATE_SETTER(setSecond, second)
#undef PF_DATE_SETTER

String Date::SQLDate() const {
    const Fields f = fieldsOf(utc_, offsetSeconds_);
    std::string out;
    // Local-time "YYYY-MM-DD"; years below 1000 are zero-padded, and a negative year gets its sign
    // first.
    appendPadded(out, f.year, 4);
    out += '-';
    appendPadded(out, f.month, 2);
    out += '-';
    appendPadded(out, f.day, 2);
    return String(std::move(out));
}

String Date::SQLDateTime() const {
    const Fields f = fieldsOf(utc_, offsetSeconds_);
    std::string out = SQLDate().str();
    out += ' ';
    appendPadded(out, f.hour, 2);
    out += ':';
    appendPadded(out, f.minute, 2);
    out += ':';
    appendPadded(out, f.second, 2);
    return String(std::move(out));
}

bool Date::setSQLDateTime(const String& text) {
    const std::string& s = text.str();
    int y, mo, d, h = 0, mi = 0, se = 0;
    // Only exactly 10 ("YYYY-MM-DD") or 19 ("YYYY-MM-DD HH:MM:SS") characters pass; the length
    // test comes first, so the fixed indexes stay inside the text. The short form means midnight.
    const bool dateOk = (s.size() == 10 || s.size() == 19) && readDigits(s, 0, 4, y) &&
                        s[4] == '-' && readDigits(s, 5, 2, mo) && s[7] == '-' &&
                        readDigits(s, 8, 2, d);
    if (!dateOk) return false;
    if (s.size() == 19) {
        if (s[10] != ' ' || !readDigits(s, 11, 2, h) || s[13] != ':' || !readDigits(s, 14, 2, mi) ||
            s[16] != ':' || !readDigits(s, 17, 2, se))
            return false;
    }
    // Day 31 is allowed in every month, so "2023-02-31" rolls to March 3. On any failure utc_ is
    // left unchanged.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return false;
    // The text is read as wall-clock time at the current offset, which stays as it is.
    utc_ = localSeconds(y, mo, d, h, mi, se) - offsetSeconds_;
    return true;
}

String Date::ShortDate() const {
    const Fields f = fieldsOf(utc_, offsetSeconds_);
    return toString(textLocale().toString(QDate(static_cast<int>(f.year), f.month, f.day),
                                          QLocale::ShortFormat));
}

String Date::LongDate() const {
    const Fields f = fieldsOf(utc_, offsetSeconds_);
    return toString(textLocale().toString(QDate(static_cast<int>(f.year), f.month, f.day),
                                          QLocale::LongFormat));
}

String Date::ShortTime() const {
    const Fields f = fieldsOf(utc_, offsetSeconds_);
    const QLocale locale = textLocale();
    // The short format has its seconds stripped first and is then made printable by QTime.
    return toString(
        locale.toString(QTime(f.hour, f.minute, f.second),
                        printableTimeFormat(withoutSeconds(shortTimeFormatOf(locale)))));
}

double Date::TotalSeconds() const {
    // Seconds since 1904-01-01 UTC; the Unix epoch gives 2082844800.
    return static_cast<double>(utc_ + kUnixTo1904);
}

void Date::setTotalSeconds(double seconds) {
    if (std::isnan(seconds)) seconds = 0;
    // NaN becomes 0 and the value is floored and clamped to plus or minus 1e15 before conversion;
    // the offset is kept.
    seconds = std::clamp(std::floor(seconds), -1e15, 1e15);
    utc_ = static_cast<int64_t>(seconds) - kUnixTo1904;
}

void Date::setClock(Clock clock) {
    clockFn() = std::move(clock);
}
void Date::setZone(Zone zone) {
    zoneFn() = std::move(zone);
    machineZone().reset();
}
void Date::setLocale(const String& name, const String& shortTimeFormat) {
    ChosenLocale& chosen = chosenLocale();
    // An empty name returns to the system locale and its own time format.
    if (name.isEmpty()) {
        chosen = ChosenLocale();
        return;
    }
    chosen.locale = QLocale(toQString(name));
    chosen.shortTimeFormat = toQString(shortTimeFormat);
}

double Date::machineOffsetAt(int64_t utcSeconds) {
    // A set zone hook answers first; otherwise the cached system zone is used, or the local-time
    // conversion when the zone is invalid. The offset comes back in hours: 19800 seconds gives
    // 5.5.
    if (const auto& z = zoneFn()) return z(utcSeconds);
    const QDateTime at = QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc());
    std::optional<QTimeZone>& known = machineZone();
    if (!known) known = QTimeZone::systemTimeZone();
    const QTimeZone& zone = *known;
    const int seconds = zone.isValid() ? zone.offsetFromUtc(at) : at.toLocalTime().offsetFromUtc();
    return seconds / 3600.0;
}

}  // namespace pf
