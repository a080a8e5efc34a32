// Readable text: contrast ratios measured from the pixels the pages draw with full results.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/gui/Picture.h"
#include "platform/io/FolderItem.h"
#include "tests/main_window/PagesTest.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/RecordingGraphics.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/GroupsSectionHeaderCell.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/MatchesSectionHeaderCell.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"

namespace {

using pf::testsupport::GuiProbe;
using pf::testsupport::RecordingGraphics;

double channel(int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// Relative luminance as the accessibility guidelines define it.
double luminance(pf::Color c) {
    return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}

double ratio(pf::Color a, pf::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One text as the drawing put it on the picture.
struct Measured {
    std::string text;
    double ratio = 0;
    bool large = false;
};

// The text's colour is the brightest pixel in its box (the texts measured are light on darker
// grounds); the ground is read just left and just right of the text, half an x-height above
// the baseline, and the worse of the two counts.
Measured measure(RecordingGraphics& rec, const RecordingGraphics::Call& call) {
    pf::Graphics& g = rec.g();
    const double size = call.textSize;
    RecordingGraphics probe(4, 4);
    probe.g().setTextSize(size);
    probe.g().setBold(call.bold);
    const int width = static_cast<int>(std::ceil(probe.g().StringWidth(call.text)));
    const int ascent = probe.g().TextAscent();
    pf::Color text(0x000000);
    for (int y = call.y - ascent; y < call.y; ++y)
        for (int x = call.x; x < call.x + width; ++x)
            if (luminance(g.Pixel(x, y)) > luminance(text)) text = g.Pixel(x, y);
    const int middle = call.y - static_cast<int>(std::lround(0.3 * size));
    const double left = ratio(text, g.Pixel(call.x - 1, middle));
    const double right = ratio(text, g.Pixel(call.x + width + 1, middle));
    return {call.text.str(), std::min(left, right), call.bold && size >= 14};
}

// The texts the view draws into a picture of its size that `wanted` accepts; only those of the
// colour `only` when it is not black.
std::vector<Measured> texts(QRV_UI_View& view, int w, int h,
                            const std::function<bool(const std::string&)>& wanted,
                            pf::Color only = pf::Color(0x000000)) {
    RecordingGraphics rec(w, h);
    view.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, w, h));
    std::vector<Measured> out;
    for (const auto& c : rec.calls("DrawString")) {
        // The shadow comes first, in black; the text itself is what is measured.
        if (c.color == pf::Color(0x000000)) continue;
        if (!(only == pf::Color(0x000000)) && !(c.color == only)) continue;
        if (!wanted(c.text.str())) continue;
        if (c.x < 2 || c.y < c.textSize || c.x > w - 2 || c.y > h - 2) continue;
        out.push_back(measure(rec, c));
    }
    return out;
}

// The texts of the list.
std::vector<Measured> texts(QRV_UI_View& view, int w, int h, const std::vector<std::string>& wanted,
                            pf::Color only = pf::Color(0x000000)) {
    return texts(
        view, w, h,
        [&wanted](const std::string& t) {
            return std::find(wanted.begin(), wanted.end(), t) != wanted.end();
        },
        only);
}

// The texts of the list as a table shows them, its bar moved from the top to the end in steps of
// half a page, so that every cell is seen whole at least once.
std::vector<Measured> scrolledTexts(QRV_UI_ScrollViewTable& table, QRV_UI_RSScrollbar& bar,
                                    const std::vector<std::string>& wanted,
                                    pf::Color only = pf::Color(0x000000)) {
    std::vector<Measured> out;
    const int step = std::max(1, table.Height() / 2);
    for (int value = 0;; value = std::min(value + step, bar.Maximum())) {
        bar.setValue(value);
        const auto seen = texts(table, table.Width(), table.Height(), wanted, only);
        out.insert(out.end(), seen.begin(), seen.end());
        if (value >= bar.Maximum()) break;
    }
    return out;
}

// Whether each of the texts was measured.
::testing::AssertionResult measuredAll(const std::vector<Measured>& all,
                                       const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        if (std::none_of(all.begin(), all.end(), [&t](const Measured& m) { return m.text == t; }))
            return ::testing::AssertionFailure() << "\"" << t << "\" was not measured";
    }
    return ::testing::AssertionSuccess();
}

// A box of pixels, its edges included.
struct Box {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
};

// The light pixels of a picture that form its widest run of columns, gaps of up to two columns
// inside a run: on a share badge, the word beside the mark.
Box widestLightRun(pf::Graphics& g, int w, int h) {
    auto light = [&g](int x, int y) { return luminance(g.Pixel(x, y)) > 0.8; };
    auto lightColumn = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (light(x, y)) return true;
        return false;
    };
    Box best;
    for (int x = 0; x < w; ++x) {
        if (!lightColumn(x)) continue;
        int right = x;
        for (int c = x + 1; c < w && c <= right + 3; ++c)
            if (lightColumn(c)) right = c;
        if (right - x > best.right - best.left) {
            best.left = x;
            best.right = right;
        }
        x = right;
    }
    best.top = h;
    for (int y = 0; y < h; ++y)
        for (int x = best.left; x <= best.right; ++x)
            if (light(x, y)) {
                best.top = std::min(best.top, y);
                best.bottom = std::max(best.bottom, y);
            }
    return best;
}

class Contrast : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        open(0, true);
    }
    void resize(int w, int h) {
        window->setBounds(window->Left(), window->Top(), w, h);
        ASSERT_EQ(window->Width(), w);
    }
    // Each text at least 4.5:1, bold text of 14 pixels and more at least 3:1.
    static void expectReadable(const std::vector<Measured>& all, const std::string& where,
                               std::size_t least) {
        EXPECT_GE(all.size(), least) << where;
        const Measured* lowest = nullptr;
        for (const Measured& m : all)
            if (!lowest || m.ratio < lowest->ratio) lowest = &m;
        if (lowest)
            std::cout << "lowest contrast, " << where << ": " << lowest->ratio << " \""
                      << lowest->text << "\"\n";
        for (const Measured& m : all)
            EXPECT_GE(m.ratio, m.large ? 3.0 : 4.5) << where << " \"" << m.text << "\"";
    }
    // A picture of a native control.
    pf::Ref<pf::Picture> grab(const pf::RectControl& control, const std::string& name) {
        const std::string path = file(name + ".png");
        EXPECT_TRUE(GuiProbe::grabToPng(control, path));
        return pf::Picture::open(*pf::FolderItem::fromPath(path));
    }
    const std::vector<std::pair<int, int>> sizes = {{608, 560}, {1000, 700}, {1400, 1000}};
};

TEST_F(Contrast, GroupRowsNamesAndPoints) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        window->switchPanel("groups");
        auto table = window->TableGroups();
        std::vector<std::string> names, points;
        for (int k = 0; k < table->getCellItemCount(); ++k) {
            if (auto row = pf::tryCast<GroupRowCell>(table->getCellItem(k))) {
                names.push_back(row->team.str());
                points.push_back(std::to_string(row->pt));
            }
        }
        ASSERT_EQ(names.size(), 16u);
        const std::string where = "groups " + std::to_string(w);
        auto bar = window->ScrollBarGroups();
        const auto named = scrolledTexts(*table, *bar, names);
        EXPECT_TRUE(measuredAll(named, names)) << where;
        expectReadable(named, where, 16);
        // The points column is yellow.
        const auto pts = scrolledTexts(*table, *bar, points, pf::Color(0xFFFF00));
        EXPECT_TRUE(measuredAll(pts, points)) << where;
        expectReadable(pts, where + " points", 16);
    }
}

TEST_F(Contrast, StageColumnsOfTheBracket) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        window->switchPanel("stage2");
        auto view = window->Stage2();
        // Numbers, stage marks and kick-off times of the quarter-finals, semi-finals and final.
        const std::vector<std::string> wanted = {"25", "26", "27", "28", "29",   "30",
                                                 "31", "4",  "2",  "F",  "18:45"};
        const auto all = texts(*view, view->Width(), view->Height(), wanted);
        expectReadable(all, "bracket " + std::to_string(w), 21);
    }
}

TEST_F(Contrast, DetailHeaderNumberAndStage) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        window->Window7::showDetailOfMatch(30);
        auto head = window->MatchDetailHeaderView();
        const auto all = texts(*head, head->Width(), head->Height(), {"31", "F"});
        expectReadable(all, "detail header " + std::to_string(w), 2);
    }
}

TEST_F(Contrast, CalendarDayBands) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        window->switchPanel("calendar");
        auto table = window->TableMatches();
        std::vector<std::string> titles;
        for (int k = 0; k < table->getCellItemCount(); ++k)
            if (auto band = pf::tryCast<MatchesSectionHeaderCell>(table->getCellItem(k)))
                titles.push_back(band->title.str());
        ASSERT_GE(titles.size(), 10u);
        const auto all = texts(*table, table->Width(), table->Height(), titles);
        expectReadable(all, "calendar " + std::to_string(w), 2);
    }
}

TEST_F(Contrast, GroupHeaderBandsNamesTitlesAndPoints) {
    for (const char* language : {"EN", "AR", "CHS"}) {
        window->setLanguage(language);
        for (const auto& [w, h] : sizes) {
            resize(w, h);
            window->switchPanel("groups");
            auto table = window->TableGroups();
            std::vector<std::string> names, titles, points;
            for (int k = 0; k < table->getCellItemCount(); ++k) {
                if (auto head = pf::tryCast<GroupsSectionHeaderCell>(table->getCellItem(k))) {
                    names.push_back(head->groupName.str());
                    for (const pf::String* t :
                         {&head->mp, &head->mw, &head->md, &head->ml, &head->gf, &head->ga})
                        titles.push_back(t->str());
                    points.push_back(head->pt.str());
                }
            }
            ASSERT_EQ(names.size(), 4u);
            const std::string where =
                std::string("group bands ") + language + " " + std::to_string(w);
            auto bar = window->ScrollBarGroups();
            const auto named = scrolledTexts(*table, *bar, names);
            EXPECT_TRUE(measuredAll(named, names)) << where;
            expectReadable(named, where + " names", 4);
            expectReadable(scrolledTexts(*table, *bar, titles), where + " titles", 24);
            // The points title is yellow.
            expectReadable(scrolledTexts(*table, *bar, points, pf::Color(0xFFFF00)),
                           where + " points", 4);
        }
    }
}

TEST_F(Contrast, CalendarStageColumnsOfEveryMatch) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        window->switchPanel("calendar");
        // By day the column holds the stage mark, by stage the day.
        for (bool byDay : {true, false}) {
            if (byDay) {
                window->ButtonByDate_action(*window->ButtonByDate());
            } else {
                window->ButtonByStage_action(*window->ButtonByStage());
            }
            auto table = window->TableMatches();
            std::vector<std::string> wanted;
            for (int k = 0; k < table->getCellItemCount(); ++k) {
                if (auto row = pf::tryCast<MatchRowCell>(table->getCellItem(k))) {
                    wanted.push_back(std::to_string(row->matchNumber));
                    wanted.push_back(row->stage_or_date.str());
                    wanted.push_back(row->time.str());
                }
            }
            ASSERT_EQ(wanted.size(), 93u);
            const std::string where = std::string("calendar stage column ") +
                                      (byDay ? "by day " : "by stage ") + std::to_string(w);
            const auto all = scrolledTexts(*table, *window->ScrollBar1(), wanted);
            EXPECT_TRUE(measuredAll(all, wanted)) << where;
            expectReadable(all, where, 93);
        }
    }
}

TEST_F(Contrast, CalendarStageBands) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        window->switchPanel("calendar");
        window->ButtonByStage_action(*window->ButtonByStage());
        auto table = window->TableMatches();
        std::vector<std::string> titles;
        for (int k = 0; k < table->getCellItemCount(); ++k)
            if (auto band = pf::tryCast<MatchesSectionHeaderCell>(table->getCellItem(k)))
                titles.push_back(band->title.str());
        EXPECT_EQ(titles, (std::vector<std::string>{"Group A", "Group B", "Group C", "Group D",
                                                    "Quater-finals", "Semi-finals", "Final"}));
        const auto all = scrolledTexts(*table, *window->ScrollBar1(), titles);
        EXPECT_TRUE(measuredAll(all, titles)) << w;
        expectReadable(all, "calendar stage bands " + std::to_string(w), 7);
    }
}

TEST_F(Contrast, DetailHeaderStageBoxOfEveryMatch) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        std::vector<Measured> all;
        for (int match = 0; match < 31; ++match) {
            window->Window7::showDetailOfMatch(match);
            auto head = window->MatchDetailHeaderView();
            const std::string mark = head->stage_or_date.str();
            const auto seen = texts(*head, head->Width(), head->Height(), {mark});
            EXPECT_EQ(seen.size(), 1u) << match;
            all.insert(all.end(), seen.begin(), seen.end());
        }
        EXPECT_TRUE(measuredAll(all, {"A", "B", "C", "D", "4", "2", "F"}));
        expectReadable(all, "detail header stage box " + std::to_string(w), 31);
    }
}

TEST_F(Contrast, BracketDateBands) {
    for (const auto& [w, h] : sizes) {
        resize(w, h);
        window->switchPanel("stage2");
        auto view = window->Stage2();
        std::vector<std::string> dates;
        for (int k = 0; k < view->getSubViewCount(); ++k)
            if (auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k)))
                dates.push_back(box->date.str());
        ASSERT_EQ(dates.size(), 7u);
        // "21 Jun 2012 :: Warsaw", however the band fits it.
        const auto all =
            texts(*view, view->Width(), view->Height(), [&dates](const std::string& t) {
                return std::any_of(dates.begin(), dates.end(),
                                   [&t](const std::string& d) { return t.rfind(d, 0) == 0; });
            });
        expectReadable(all, "bracket date bands " + std::to_string(w), 7);
    }
}

TEST_F(Contrast, ShareButtonsWord) {
    resize(608, 560);
    // In front, as on a desktop: the buttons of an inactive window are dimmed.
    window->simulateActivate(true);
    const std::vector<std::pair<std::string, pf::Ref<QRV_UI_Button>>> buttons = {
        {"t", window->ButtonByTWShare()},
        {"f", window->ButtonFBShare()},
        {"g+", window->ButtonGPShare()}};
    for (const auto& [mark, button] : buttons) {
        const pf::Ref<pf::Picture> p = grab(*button, "share" + std::to_string(mark.size()));
        ASSERT_TRUE(p) << mark;
        pf::Graphics& g = *p->Graphics();
        const Box word = widestLightRun(g, p->Width(), p->Height());
        // "Share" at 9.5 pixels is some 25 wide and 7 high.
        ASSERT_GE(word.right - word.left, 18) << mark;
        ASSERT_GE(word.bottom - word.top, 5) << mark;
        pf::Color text(0x000000);
        for (int y = word.top; y <= word.bottom; ++y)
            for (int x = word.left; x <= word.right; ++x)
                if (luminance(g.Pixel(x, y)) > luminance(text)) text = g.Pixel(x, y);
        // The ground two pixels beside the word on each of its rows; the lightest counts.
        double lowest = 100;
        for (int y = word.top; y <= word.bottom; ++y)
            for (int x : {word.left - 2, word.right + 2})
                lowest = std::min(lowest, ratio(text, g.Pixel(x, y)));
        std::cout << "lowest contrast, \"Share\" beside \"" << mark << "\": " << lowest << "\n";
        EXPECT_GE(lowest, 4.5) << mark;
    }
}

TEST_F(Contrast, ScrollBarThumbAgainstItsTrack) {
    resize(608, 560);
    window->switchPanel("groups");
    auto bar = window->ScrollBarGroups();
    RecordingGraphics rec(window->TableGroups()->Width(), window->TableGroups()->Height());
    window->TableGroups()->drawIntoGraphicsRect(
        &rec.g(), pf::make<QRV_UI_Rect>(0, 0, rec.picture()->Width(), rec.picture()->Height()));
    ASSERT_TRUE(bar->Enabled());
    bar->setValue(0);
    const pf::Ref<pf::Picture> p = grab(*bar, "bar");
    ASSERT_TRUE(p);
    const int x = p->Width() / 2;
    // Below the upper arrow: the thumb at the top; above the lower arrow: the track.
    const pf::Color thumb = p->Graphics()->Pixel(x, p->Width() + 6);
    const pf::Color track = p->Graphics()->Pixel(x, p->Height() - p->Width() - 6);
    std::cout << "thumb against track: " << ratio(thumb, track) << "\n";
    EXPECT_GE(ratio(thumb, track), 3.0) << std::hex << thumb.value() << " " << track.value();
}

TEST_F(Contrast, DisabledProxyFieldsAreDimmed) {
    resize(608, 560);
    window->switchPanel("options");
    auto proxy = window->Option_UseProxy();
    auto field = window->Option_ProxyUsername();
    proxy->value(true);
    window->Option_UseProxy_action(*proxy);
    ASSERT_TRUE(field->Enabled());
    const pf::Ref<pf::Picture> fieldOn = grab(*field, "fieldOn");
    proxy->value(false);
    window->Option_UseProxy_action(*proxy);
    ASSERT_FALSE(field->Enabled());
    const pf::Ref<pf::Picture> fieldOff = grab(*field, "fieldOff");
    ASSERT_TRUE(fieldOn && fieldOff);
    // The inside of the field.
    const int cx = fieldOn->Width() / 2, cy = fieldOn->Height() / 2;
    const pf::Color on = fieldOn->Graphics()->Pixel(cx, cy);
    const pf::Color off = fieldOff->Graphics()->Pixel(cx, cy);
    std::cout << "enabled against disabled field: " << ratio(on, off) << "\n";
    EXPECT_GE(ratio(on, off), 1.3) << std::hex << on.value() << " " << off.value();
}

}  // namespace
