#pragma once

#include <cstdint>

#include "platform/core/String.h"

class App;

// The texts of a match's kick-off as the pages show them: in the machine's zone when the user
// converts kick-offs to it, else at the tournament's offset. A match without a date gets empty
// texts.
class KickOff {
public:
    // The kick-off of the match as the preference of the application object asks.
    static KickOff of(class App& app, int32_t matchIndex);

    bool dated = false;
    // The calendar day in the chosen zone (0 when not dated).
    int year = 0;
    int month = 0;
    int day = 0;
    pf::String shortDate;
    pf::String longDate;
    pf::String shortTime;
    // Month and day without leading zeros: "6/8" for the 8th of June.
    pf::String monthDay;

    // Whether both kick-offs fall on the same calendar day; two undated ones do.
    bool sameDay(const KickOff& other) const;
};
