// The calendar page: the table's set-up and heights, the grouping buttons, the team filter, the
// building of the sections and rows and the filling of their contents.
#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/CalendarGrouping.h"
#include "main_window/KickOff.h"
#include "main_window/MatchValues.h"
#include "main_window/Window7.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/MatchesSectionHeaderCell.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/toolbar/QRV_UI_SearchField.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"
#include "ui/views/QRV_UI_TableCellView.h"

namespace {

struct CalendarDesign {
    // The gap above the first and below the last cell.
    int spacerHeight = 4;
    // Heights from the table's width at every paint: narrow below the limit.
    int narrowBelow = 500;
    int rowHeight = 85;
    int sectionHeight = 24;
    int narrowRowHeight = 66;
    int narrowSectionHeight = 20;
    // Backdrop: centred across, at the top, scaled to cover the table.
    int backdropAlignH = 0;
    int backdropAlignV = -1;
    int backdropScaleMode = 7;
};
constexpr CalendarDesign kCalendar;

}  // namespace

void Window7::TableMatches_Open(QRV_UI_ScrollViewTable& table) {
    table.defaultRowCellHeight = kCalendar.rowHeight;
    table.defaultSectionCellHeight = kCalendar.sectionHeight;
    table.vScrollBar = ScrollBar1();
    table.backgroundImage = Default_desktop_off();
    table.backgroundImageAlignH = kCalendar.backdropAlignH;
    table.backgroundImageAlignV = kCalendar.backdropAlignV;
    table.backgroundImageScaleMode = kCalendar.backdropScaleMode;
}

void Window7::TableMatches_willPaint(QRV_UI_ScrollViewTable& table, pf::Graphics&,
                                     const pf::Ref<QRV_UI_Rect>&) {
    const bool narrow = table.Width() < kCalendar.narrowBelow;
    table.defaultRowCellHeight = narrow ? kCalendar.narrowRowHeight : kCalendar.rowHeight;
    table.defaultSectionCellHeight =
        narrow ? kCalendar.narrowSectionHeight : kCalendar.sectionHeight;
}

void Window7::ScrollBar1_ValueChanged(QRV_UI_RSScrollbar&) {
    TableMatches()->vScrollChanged(true);
}

void Window7::ButtonByDate_action(QRV_UI_Button&) {
    groupMatchesBy(CalendarGrouping::ByDay);
}

void Window7::ButtonByStage_action(QRV_UI_Button&) {
    groupMatchesBy(CalendarGrouping::ByStage);
}

void Window7::groupMatchesBy(int32_t order) {
    ButtonByDate()->value(order == CalendarGrouping::ByDay);
    ButtonByStage()->value(order == CalendarGrouping::ByStage);
    matchesGroupingOrder = order;
    buildMatchesTable();
    updateMatchesTable(true);
}

void Window7::TeamFilterField_textChange(QRV_UI_SearchField&) {
    buildMatchesTable();
    updateMatchesTable(true);
}

void Window7::TableMatches_cellDoubleClicked(QRV_UI_ScrollViewTable& table, int32_t index) {
    pf::Ref<QRV_UI_View> cell = table.getCellItem(index);
    // The spacers carry no match.
    if (!cell || cell->tag.IsNil()) return;
    showChosenMatch(cell->tag.IntegerValue());
}

void Window7::buildMatchesTable() {
    if (matchesGroupingOrder == CalendarGrouping::ByDay)
        buildMatchestableByDate();
    else if (matchesGroupingOrder == CalendarGrouping::ByStage)
        buildMatchestableByStage();
}

void Window7::buildMatchestableByDate() {
    buildMatchesTableOf(CalendarGrouping::ByDay);
}

void Window7::buildMatchestableByStage() {
    buildMatchesTableOf(CalendarGrouping::ByStage);
}

void Window7::buildMatchesTableOf(int32_t order) {
    pf::Ref<QRV_UI_ScrollViewTable> table = TableMatches();
    table->empty(false);
    // One spacer at both ends.
    auto spacer = pf::make<QRV_UI_TableCellView>();
    spacer->setHeight(kCalendar.spacerHeight);
    table->addItem(spacer);
    for (const CalendarGrouping::Entry& e :
         CalendarGrouping::entries(App(), order, TeamFilterField()->Text())) {
        // Copied from one named tag: a temporary moved in makes GCC 12 at -O3 warn, wrongly, that
        // its unused text alternative may be uninitialized.
        const pf::Variant tag(e.matchIndex);
        if (e.section) {
            auto header = pf::make<MatchesSectionHeaderCell>();
            header->tag = tag;
            header->bgColor = e.bgColor;
            table->addSection(header);
        } else {
            auto row = pf::make<MatchRowCell>();
            row->tag = tag;
            row->matchNumber = e.matchIndex + 1;
            table->addRow(row);
        }
    }
    table->addItem(spacer);
}

void Window7::updateMatchesTable(bool refresh) {
    class App& app = App();
    pf::Ref<QRV_UI_ScrollViewTable> table = TableMatches();
    const bool byDay = matchesGroupingOrder == CalendarGrouping::ByDay;
    const int32_t count = table->getCellItemCount();
    for (int32_t p = 0; p < count; ++p) {
        pf::Ref<QRV_UI_View> item = table->getCellItem(p);
        if (auto header = pf::tryCast<MatchesSectionHeaderCell>(item)) {
            const int32_t i = header->tag.IntegerValue();
            header->title = byDay ? KickOff::of(app, i).longDate : app.stageOfMatch(i, false);
        } else if (auto row = pf::tryCast<MatchRowCell>(item)) {
            MatchValues::of(app, row->matchNumber - 1).fill(*row, byDay);
        }
    }
    if (refresh) table->Refresh(false);
}
