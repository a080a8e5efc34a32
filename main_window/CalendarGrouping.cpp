#include "main_window/CalendarGrouping.h"

#include <optional>

#include "app/App.h"
#include "main_window/KickOff.h"
#include "platform/core/Text.h"

namespace {

struct GroupingDesign {
    // Band of a day's section: dark enough that its white title reads at 4.5:1 on every row that
    // the band's gloss lightens below its top line. The title is a date in the system's locale,
    // whose script may reach any of those rows.
    int dayBand[3] = {93, 93, 93};
    // A stage section is keyed by the first characters of the stage identifier ("G_A", "R_4").
    int stageKeyLength = 3;
};
constexpr GroupingDesign kGrouping;

// The match indexes of a sorter in its order.
std::vector<int32_t> matchesOf(QRV_ComparableItemsSorter& index) {
    std::vector<int32_t> out;
    const int32_t n = index.getItemCount();
    out.reserve(n > 0 ? n : 0);
    for (int32_t p = 0; p < n; ++p)
        if (pf::Ref<QRV_BaseComparableItem> item = index.getItem(p))
            out.push_back(item->preSortingIndex);
    return out;
}

}  // namespace

bool CalendarGrouping::passes(class App& app, int32_t matchIndex, const pf::String& filter) {
    if (filter.isEmpty()) return true;
    // InStr ignores letter case.
    return pf::InStr(app.team1OfMatch(matchIndex, false), filter) > 0 ||
           pf::InStr(app.team2OfMatch(matchIndex, false), filter) > 0;
}

std::vector<CalendarGrouping::Entry> CalendarGrouping::entries(class App& app, int32_t order,
                                                               const pf::String& filter) {
    std::vector<Entry> out;
    if (order == ByDay) {
        const pf::Color band =
            pf::RGB(kGrouping.dayBand[0], kGrouping.dayBand[1], kGrouping.dayBand[2]);
        // None before the first section: it equals no kick-off.
        std::optional<KickOff> lastDay;
        for (const int32_t i : matchesOf(*app.byDateIndex)) {
            if (!passes(app, i, filter)) continue;
            KickOff day = KickOff::of(app, i);
            if (!lastDay || !day.sameDay(*lastDay)) {
                out.push_back({.section = true, .matchIndex = i, .bgColor = band});
                lastDay = std::move(day);
            }
            out.push_back({.section = false, .matchIndex = i, .bgColor = pf::Color()});
        }
    } else if (order == ByStage) {
        pf::String lastKey;
        for (const int32_t i : matchesOf(*app.byStageIndex)) {
            if (!passes(app, i, filter)) continue;
            const pf::String stage = app.stageOfMatch(i, true);
            const pf::String key = pf::Left(stage, kGrouping.stageKeyLength);
            if (!(key == lastKey)) {
                out.push_back(
                    {.section = true, .matchIndex = i, .bgColor = app.colorOfStage(stage)});
                lastKey = key;
            }
            out.push_back({.section = false, .matchIndex = i, .bgColor = pf::Color()});
        }
    }
    return out;
}
