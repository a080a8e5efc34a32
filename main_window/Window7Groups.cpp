// The group standings page: the table's set-up and heights, the building of a header and rows per
// group, and the filling of their names, colours, column titles and numbers.
#include <string>

#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/GroupsSectionHeaderCell.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"
#include "ui/views/QRV_UI_TableCellView.h"

namespace {

// Row and header heights from the table's width.
struct GroupHeights {
    // The first class whose limit the width is below; the last has none.
    int widthBelow;
    int rowHeight;
    int sectionHeight;
};

struct GroupsDesign {
    int spacerHeight = 4;
    // Until the first paint.
    int openRowHeight = 44;
    int openSectionHeight = 36;
    GroupHeights heights[3] = {{680, 30, 26}, {850, 40, 32}, {0, 70, 42}};
    // Backdrop centred, scaled to cover; content centred while smaller than the table.
    int backdropAlignH = 0;
    int backdropAlignV = 0;
    int backdropScaleMode = 7;
    int contentAlign = 2;
};
constexpr GroupsDesign kGroups;

// The column titles: the key of each, played first, points last.
constexpr const char* kColumnTitleKeys[] = {"kGroupsViewMP", "kGroupsViewMW", "kGroupsViewMD",
                                            "kGroupsViewML", "kGroupsViewGF", "kGroupsViewGA",
                                            "kGroupsViewPT"};

int32_t statOf(const pf::Dictionary& stats, const char* key) {
    return stats.Lookup(pf::Variant(key), pf::Variant(int32_t{0})).IntegerValue();
}

}  // namespace

void Window7::TableGroups_Open(QRV_UI_ScrollViewTable& table) {
    table.defaultSectionCellHeight = kGroups.openSectionHeight;
    table.defaultRowCellHeight = kGroups.openRowHeight;
    table.vScrollBar = ScrollBarGroups();
    table.backgroundImage = Default_desktop_off();
    table.backgroundImageAlignH = kGroups.backdropAlignH;
    table.backgroundImageAlignV = kGroups.backdropAlignV;
    table.backgroundImageScaleMode = kGroups.backdropScaleMode;
    table.setContentAlign(kGroups.contentAlign, kGroups.contentAlign, true);
}

void Window7::TableGroups_willPaint(QRV_UI_ScrollViewTable& table, pf::Graphics&,
                                    const pf::Ref<QRV_UI_Rect>&) {
    const int width = table.Width();
    for (const GroupHeights& h : kGroups.heights) {
        if (h.widthBelow == 0 || width < h.widthBelow) {
            table.defaultRowCellHeight = h.rowHeight;
            table.defaultSectionCellHeight = h.sectionHeight;
            return;
        }
    }
}

void Window7::ScrollBarGroups_valueChanged(QRV_UI_RSScrollbar&) {
    TableGroups()->vScrollChanged(true);
}

void Window7::buildGroupsTable() {
    class App& app = App();
    pf::Ref<QRV_UI_ScrollViewTable> table = TableGroups();
    table->empty(false);
    auto spacer = pf::make<QRV_UI_TableCellView>();
    spacer->setHeight(kGroups.spacerHeight);
    table->addItem(spacer);
    // The groups in the order of the draw, the teams of each in the order of the standing. A group
    // the standing lacks gets nothing; nothing is added to the data.
    plistDict& groups = *app.groups;
    pf::String lastHeader;
    bool anyHeader = false;
    groups.MoveFirst();
    while (!groups.eof) {
        const pf::String groupId = groups.CurrentKey();
        if (groups.eof) break;
        if (pf::Ref<plistDict> list = app.standing->childIfAny(groupId)) {
            const int32_t n = list->count();
            for (int32_t j = 0; j < n; ++j) {
                const pf::String code = list->textIfAny(std::to_string(j));
                if (!anyHeader || !(groupId == lastHeader)) {
                    auto header = pf::make<GroupsSectionHeaderCell>();
                    header->tag = pf::Variant(groupId);
                    table->addSection(header);
                    lastHeader = groupId;
                    anyHeader = true;
                }
                auto row = pf::make<GroupRowCell>();
                row->tag = pf::Variant(code);
                table->addRow(row);
            }
        }
        groups.MoveNext();
    }
    table->addItem(spacer);
}

void Window7::updateGroupsTable(bool refresh) {
    class App& app = App();
    pf::Ref<QRV_UI_ScrollViewTable> table = TableGroups();
    pf::String titles[std::size(kColumnTitleKeys)];
    for (std::size_t c = 0; c < std::size(kColumnTitleKeys); ++c)
        titles[c] = app.getLocalizedString(kColumnTitleKeys[c]);
    pf::String currentGroup;
    const int32_t count = table->getCellItemCount();
    for (int32_t p = 0; p < count; ++p) {
        pf::Ref<QRV_UI_View> item = table->getCellItem(p);
        if (auto header = pf::tryCast<GroupsSectionHeaderCell>(item)) {
            currentGroup = header->tag.StringValue();
            header->groupColor = app.colorOfStage(currentGroup);
            header->groupName = app.stages->textIfAny(currentGroup);
            header->mp = titles[0];
            header->mw = titles[1];
            header->md = titles[2];
            header->ml = titles[3];
            header->gf = titles[4];
            header->ga = titles[5];
            header->pt = titles[6];
        } else if (auto row = pf::tryCast<GroupRowCell>(item)) {
            const pf::String code = row->tag.StringValue();
            row->team = app.teams->textIfAny(code);
            row->flag_S = app.flagOfTeam(code, "S");
            row->flag_M = app.flagOfTeam(code, "M");
            row->flag_L = app.flagOfTeam(code, "L");
            row->stageColor = app.colorOfStage(currentGroup);
            const pf::Dictionary stats = app.groupStatsOfTeam(code);
            row->mp = statOf(stats, "MP");
            row->mw = statOf(stats, "MW");
            row->md = statOf(stats, "MD");
            row->ml = statOf(stats, "ML");
            row->gf = statOf(stats, "GF");
            row->ga = statOf(stats, "GA");
            row->pt = statOf(stats, "PT");
        }
    }
    if (refresh) table->Refresh(false);
}
