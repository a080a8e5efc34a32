#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/String.h"

class App;

// Which sections and rows the calendar shows: the matches that pass the team filter, grouped by
// calendar day or by stage, each group opened by a section that stands for its first shown match.
class CalendarGrouping {
public:
    enum Order : int32_t { ByDay = 0, ByStage = 1 };

    struct Entry {
        // A section header, or a match row.
        bool section = false;
        // The row's match; for a section, its first shown match.
        int32_t matchIndex = 0;
        // The section's band.
        pf::Color bgColor;
    };

    // The entries from top to bottom; none for an order other than the two.
    static std::vector<Entry> entries(class App& app, int32_t order, const pf::String& filter);

    // Whether the filter text occurs in either team's display text (letter case ignored, blanks
    // kept); an empty filter passes every match.
    static bool passes(class App& app, int32_t matchIndex, const pf::String& filter);
};
