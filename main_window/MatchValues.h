#pragma once

#include <cstdint>

#include "main_window/KickOff.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"

class App;
class MatchRowCell;
class MatchDetailHeader;
class Stage2Cell;

// What the pages show of one match, read from the application object once: the calendar's row,
// the bracket's box and the detail header are filled from it.
class MatchValues {
public:
    static MatchValues of(class App& app, int32_t matchIndex);

    KickOff kickOff;
    pf::Color stageColor;
    pf::String team1;
    pf::String team2;
    // The teams' codes ("RUS"), or a slot's placeholder ("W25") while it is open.
    pf::String code1;
    pf::String code2;
    // The stage's mark ("A".."D", "4", "2", "F").
    pf::String stageLetter;
    // The displayed results, "" for a side without one.
    pf::String result1;
    pf::String result2;
    pf::String city;
    pf::String stadium;
    pf::Ref<pf::Picture> flag1_S;
    pf::Ref<pf::Picture> flag1_M;
    pf::Ref<pf::Picture> flag1_L;
    pf::Ref<pf::Picture> flag2_S;
    pf::Ref<pf::Picture> flag2_M;
    pf::Ref<pf::Picture> flag2_L;

    // The calendar's row: by day its mark is the stage's, by stage the month and day.
    void fill(MatchRowCell& row, bool byDay) const;
    // The bracket's box, with the short date and the teams' codes.
    void fill(Stage2Cell& box) const;
    // The detail header, with the long date.
    void fill(MatchDetailHeader& header) const;
};
