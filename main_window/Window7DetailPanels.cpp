// The match-detail table: its set-up, its row height and the rows of its four panels.
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Number.h"
#include "plist/plistDict.h"
#include "tournament_views/MatchDetailEvents.h"
#include "tournament_views/MatchDetailFormations.h"
#include "tournament_views/MatchDetailScorers.h"
#include "tournament_views/MatchDetailStatistics.h"
#include "tournament_views/MatchTextInfoCell.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"

namespace {

struct DetailTableDesign {
    int backgroundAlignH = 0;
    int backgroundAlignV = 2;
    // Covers the table, proportions kept.
    int backgroundScaleMode = 7;
    // Rows centred on both axes.
    int contentAlignH = 2;
    int contentAlignV = 2;
    int rowHeight = 24;
    // The scorers row fills the table up to this height.
    int scorersRowMaxHeight = 320;
    // From this width the rows are taller.
    int wideFrom = 680;
    int narrowRowHeight = 24;
    int wideRowHeight = 36;
    // Line-up positions asked of the application at a time.
    int32_t lineUpBlock = 256;
};
constexpr DetailTableDesign kTable;

struct PanelIds {
    const char* scorers = "scorers";
    const char* events = "events";
    const char* statistics = "statistics";
    const char* formations = "formations";
};
constexpr PanelIds kPanel;

struct DetailTexts {
    const char* coachLabel = "kCoachLabel";
    const char* notAvailable = "kDataNotYetAvailable";
    // Prefix of the localization key of an event of the match itself.
    const char* eventTextPrefix = "kEventTxt_";
    // The type of the match's final whistle.
    const char* matchEnd = "TME";
    const char* coachKey = "CO";
    // Beyond this minute no minute text is shown.
    int32_t lastMinute = 120;
    const char* small = "S";
    const char* medium = "M";
};
constexpr DetailTexts kText;

pf::Ref<MatchTextInfoCell> informationRow(class App& app) {
    auto cell = pf::make<MatchTextInfoCell>();
    cell->textInfo = app.getLocalizedString(kText.notAvailable);
    return cell;
}

// "45'", "90'+4"; empty for minute 0 and beyond the last minute.
pf::String minuteText(int32_t minute, int32_t extra) {
    if (minute == 0 || minute > kText.lastMinute) return {};
    if (extra == 0) return pf::Str(minute) + "'";
    return pf::Str(minute) + "'+" + pf::Str(extra);
}

// A value, with its second number in brackets when the statistic has one: "12 [5]".
pf::String statisticText(const pf::Dictionary& values, const char* first, const char* second) {
    pf::String text = pf::Str(values.Lookup(first, 0).IntegerValue());
    if (values.HasKey(second))
        text = text + " [" + pf::Str(values.Value(second).IntegerValue()) + "]";
    return text;
}

// Scorers: always one row.
void addScorers(class App& app, QRV_UI_ScrollViewMultiPanelTable& table, int32_t i) {
    auto scorers = pf::make<MatchDetailScorers>();
    const pf::Array<pf::String> lines = app.stringArrayResultsOfMatch(i, true);
    scorers->result1 = lines.Count() > 0 ? lines(0) : pf::String();
    scorers->result2 = lines.Count() > 1 ? lines(1) : pf::String();
    scorers->coachLabel = app.getLocalizedString(kText.coachLabel);
    scorers->coach1 = app.playerOfTeam(app.team1OfMatch(i, true), kText.coachKey, false, true);
    scorers->coach2 = app.playerOfTeam(app.team2OfMatch(i, true), kText.coachKey, false, true);
    table.setCurrentPanelId(kPanel.scorers);
    table.addRow(scorers);
}

// One event's row. Absent keys read as 0 and "" without being added to the results.
pf::Ref<MatchDetailEvents> eventRow(class App& app, int32_t i, const pf::Ref<plistDict>& e) {
    auto row = pf::make<MatchDetailEvents>();
    const pf::String type = e ? e->textIfAny("Type") : pf::String();
    const int32_t team = e ? e->integerIfAny("Team") : 0;
    row->eventTime = e ? minuteText(e->integerIfAny("Minute"), e->integerIfAny("MinuteExtra")) : "";
    row->eventSymbol_S = app.symbolForEventType(type, kText.small);
    row->eventSymbol_M = app.symbolForEventType(type, kText.medium);
    if (team == 0) {
        row->eventText = app.getLocalizedString(kText.eventTextPrefix + type);
    } else {
        const pf::String code = app.teamOfMatch(i, team, true);
        row->eventTeamFlag_S = app.flagOfTeam(code, kText.small);
        row->eventTeamFlag_M = app.flagOfTeam(code, kText.medium);
        row->eventText = app.playerOfTeam(code, e->textIfAny("PlayerID"), true, true);
    }
    return row;
}

// Events: newest first, unless the list ends with the final whistle.
void addEvents(class App& app, QRV_UI_ScrollViewMultiPanelTable& table, int32_t i) {
    pf::Ref<plistDict> events = app.eventsOfMatch(i);
    table.setCurrentPanelId(kPanel.events);
    if (!events) {
        table.addRow(informationRow(app));
        return;
    }
    const int32_t n = events->count();
    const int32_t last = n - 1;
    pf::Ref<plistDict> lastEvent = n >= 2 ? events->index(last) : nullptr;
    // Letter case ignored.
    const bool reversed = lastEvent && !(lastEvent->textIfAny("Type") == kText.matchEnd);
    // A long list makes only the rows that come into view.
    table.addRows(n, [&app, i, events, last, reversed](int k) {
        return eventRow(app, i, events->index(reversed ? last - k : k));
    });
}

// Statistics, in the order of the application's dictionary.
void addStatistics(class App& app, QRV_UI_ScrollViewMultiPanelTable& table, int32_t i) {
    table.setCurrentPanelId(kPanel.statistics);
    const App::MatchStatistics statistics = app.statsOfMatch(i);
    if (statistics.Count() == 0) table.addRow(informationRow(app));
    for (int32_t s = 0; s < statistics.Count(); ++s) {
        auto row = pf::make<MatchDetailStatistics>();
        const pf::String& key = statistics.Key(s);
        const pf::Dictionary& values = statistics.ValueAt(s);
        row->statTeam1Value = statisticText(values, "team1_v1", "team1_v2");
        row->statTeam2Value = statisticText(values, "team2_v1", "team2_v2");
        row->statLabel = app.getLocalizedString(key);
        row->statSymbol_S = app.symbolForStatType(key, kText.small);
        row->statSymbol_M = app.symbolForStatType(key, kText.medium);
        table.addRow(row);
    }
}

// One position of the line-ups: the players of both teams side by side.
pf::Ref<MatchDetailFormations> formationRow(class App& app, const pf::String& t1,
                                            const pf::String& t2, const pf::String& p1,
                                            const pf::String& p2) {
    auto row = pf::make<MatchDetailFormations>();
    row->team1PlayerId = p1;
    row->team2PlayerId = p2;
    row->team1PlayerName = app.playerOfTeam(t1, p1, false, true);
    row->team2PlayerName = app.playerOfTeam(t2, p2, false, true);
    const pf::String role1 = app.playerRoleOfTeam(t1, p1);
    const pf::String role2 = app.playerRoleOfTeam(t2, p2);
    row->team1PlayerRoleSymbol_S = app.symbolForPlayerType(role1, kText.small);
    row->team1PlayerRoleSymbol_M = app.symbolForPlayerType(role1, kText.medium);
    row->team2PlayerRoleSymbol_S = app.symbolForPlayerType(role2, kText.small);
    row->team2PlayerRoleSymbol_M = app.symbolForPlayerType(role2, kText.medium);
    return row;
}

// Line-ups: one row per position. A long line-up makes only the rows that come into view, and
// asks the application only for their block of positions.
void addFormations(class App& app, QRV_UI_ScrollViewMultiPanelTable& table, int32_t i) {
    table.setCurrentPanelId(kPanel.formations);
    const int32_t positions = app.formationLengthOfMatch(i);
    if (positions == 0) {
        table.addRow(informationRow(app));
        return;
    }
    struct Block {
        int32_t first = 0;
        pf::Array<pf::String> ids1, ids2;
    };
    const pf::String t1 = app.team1OfMatch(i, true);
    const pf::String t2 = app.team2OfMatch(i, true);
    table.addRows(positions, [&app, i, t1, t2, block = Block()](int n) mutable {
        const int32_t size = kTable.lineUpBlock;
        if (n < block.first || n >= block.first + block.ids1.Count()) {
            const App::LineUps lineUps = app.formationRangeOfMatch(i, n - n % size, size);
            block.first = n - n % size;
            block.ids1 = lineUps.Lookup(0, std::nullopt).value_or(pf::Array<pf::String>());
            block.ids2 = lineUps.Lookup(1, std::nullopt).value_or(pf::Array<pf::String>());
        }
        const int32_t at = n - block.first;
        // Results replaced since the page was built: a blank row keeps the place.
        if (at >= block.ids1.Count() || at >= block.ids2.Count())
            return formationRow(app, t1, t2, pf::String(), pf::String());
        return formationRow(app, t1, t2, block.ids1(at), block.ids2(at));
    });
}

}  // namespace

void Window7::MatchDetailView_Open(QRV_UI_ScrollViewMultiPanelTable& table) {
    table.vScrollBar = ScrollBarMatchDetail();
    table.backgroundImage = Default_desktop_off();
    table.backgroundImageAlignH = kTable.backgroundAlignH;
    table.backgroundImageAlignV = kTable.backgroundAlignV;
    table.backgroundImageScaleMode = kTable.backgroundScaleMode;
    table.setContentAlign(kTable.contentAlignH, kTable.contentAlignV, true);
    table.defaultRowCellHeight = kTable.rowHeight;
}

void Window7::MatchDetailView_willPaint(QRV_UI_ScrollViewMultiPanelTable& table, pf::Graphics& g,
                                        const pf::Ref<QRV_UI_Rect>&) {
    // Letter case ignored.
    if (App().pref_CurrentDetailPanelId == kPanel.scorers) {
        int height = std::min(kTable.scorersRowMaxHeight, table.Height());
        // A long list makes the row taller, and the table scrolls.
        const auto row = pf::tryCast<MatchDetailScorers>(table.getCellItem(0));
        if (row) height = std::max(height, static_cast<int>(std::ceil(row->heightFor(g))));
        table.defaultRowCellHeight = height;
    } else
        table.defaultRowCellHeight =
            table.Width() < kTable.wideFrom ? kTable.narrowRowHeight : kTable.wideRowHeight;
}

void Window7::ScrollBarMatchDetail_valueChanged(QRV_UI_RSScrollbar&) {
    MatchDetailView()->vScrollChanged(true);
}

void Window7::buildMatchDetailTable() {
    class App& app = App();
    const int32_t i = app.pref_CurrentDetailMatchIndex;
    QRV_UI_ScrollViewMultiPanelTable& table = *MatchDetailView();
    table.empty(false);
    addScorers(app, table, i);
    addEvents(app, table, i);
    addStatistics(app, table, i);
    addFormations(app, table, i);
}
