/*
 * Reads a match's kick-off once from the application object and keeps its calendar day and display
 * texts, so later day comparisons need no more date queries.
 */
#include "main_window/KickOff.h"

#include <string>

#include "app/App.h"
#include "platform/core/Date.h"
#include "platform/core/Variant.h"

KickOff KickOff::of(class App& app, int32_t matchIndex) {
    KickOff k;
    const pf::Variant value =
        app.dateOfMatch(matchIndex, false, app.pref_ConvertMatchDateToLocalTimezone);
    // A value that is not a date leaves every field at its default: undated, zeros and empty
    // texts.
    if (value.type() != pf::Variant::Type::Date) return k;
    const pf::Date date = value.DateValue();
    k.dated = true;
    k.year = date.Year();
    k.month = date.Month();
    k.day = date.Day();
    k.shortDate = date.ShortDate();
    k.longDate = date.LongDate();
    k.shortTime = date.ShortTime();
    k.monthDay = pf::String(std::to_string(k.month) + "/" + std::to_string(k.day));
    return k;
}

bool KickOff::sameDay(const KickOff& other) const {
    // A dated and an undated kick-off never share a day.
    if (dated != other.dated) return false;
    return year == other.year && month == other.month && day == other.day;
}
