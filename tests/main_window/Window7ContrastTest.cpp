// Readable text: contrast ratios measured from the pixels the pages draw with full results.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "assets/PictureAccessors.h"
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
#include "tournament_views/ScaledPictureCache.h"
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

// How far a pixel lies from the ground towards the text's colour: 0 on the ground, 1 on the text.
double coverage(pf::Color pixel, pf::Color ground, pf::Color text) {
    const int d[] = {text.Red() - ground.Red(), text.Green() - ground.Green(),
                     text.Blue() - ground.Blue()};
    const int p[] = {pixel.Red() - ground.Red(), pixel.Green() - ground.Green(),
                     pixel.Blue() - ground.Blue()};
    const int length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    return length == 0 ? 0 : double(p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length;
}

// Large text by the accessibility guidelines: 18.66 pixels bold (14 points) or 24 pixels.
bool largeText(double size, bool bold) {
    return size >= 24 || (bold && size >= 18.66);
}

// Whether a recorded call drew one of the shadows along a table's upper and lower edges.
bool isEdgeShadow(const RecordingGraphics::Call& call) {
    return call.picture &&
           (call.picture == shadow_bg_up_80().get() || call.picture == shadow_bg_down_80().get());
}

// The picture of a recorded call that drew a whole picture, when it is one of the glosses that the
// cells stretch over bands, columns and flags; nil when it is none of them.
pf::Ref<pf::Picture> glossOf(const RecordingGraphics::Call& call) {
    if (call.srcX != 0 || call.srcY != 0) return nullptr;
    for (const pf::Ref<pf::Picture>& gloss :
         {groupinfo_effect_1(), groupinfo_effect_2(), flag_effect_sx()}) {
        const pf::Ref<pf::Picture> drawn =
            ScaledPictureCache::scaled(gloss, call.srcWidth, call.srcHeight);
        if (drawn && drawn.get() == call.picture) return drawn;
    }
    return nullptr;
}

// One text as the drawing put it on the picture.
struct Measured {
    std::string text;
    // On the worst of the rows its glyphs cover.
    double ratio = 100;
    bool large = false;
    // That row, in the drawing's picture.
    int row = 0;
    // How many rows were measured.
    int rows = 0;
};

// The contrast of the text of call `index` on each row its glyphs cover, the worst counting.
// The text's colour on a row is its own colour with the glosses that the drawing put over it
// afterwards drawn over it again the same way; the ground is the picture just left and just right
// of the text on that row, the worse side counting. A row counts when a pixel of the text there
// lies at least a quarter of the way from the ground towards the text's colour, and no table's
// edge shadow lies over it: that shadow marks rows scrolling out of view, and each text is seen
// clear of it at its place or at another position of the table.
Measured measure(RecordingGraphics& rec, std::size_t index) {
    const RecordingGraphics::Call& call = rec.calls()[index];
    pf::Graphics& g = rec.g();
    RecordingGraphics probe(4, 4);
    probe.g().setTextSize(call.textSize);
    probe.g().setBold(call.bold);
    const int width = static_cast<int>(std::ceil(probe.g().StringWidth(call.text)));
    const int top = call.y - probe.g().TextAscent();
    const int bottom = top + probe.g().TextHeight() - 1;

    // The text's own colour over its box, the box's top-left corner at (0, 0).
    RecordingGraphics own(width, bottom - top + 1);
    own.g().setForeColor(call.color);
    own.g().FillRect(0, 0, width, bottom - top + 1);
    std::vector<bool> shaded(bottom - top + 1, false);
    for (std::size_t k = index + 1; k < rec.calls().size(); ++k) {
        const RecordingGraphics::Call& over = rec.calls()[k];
        if (std::string(over.op) != "DrawPicture") continue;
        if (over.x >= call.x + width || over.x + over.width <= call.x || over.y > bottom ||
            over.y + over.height <= top)
            continue;
        if (isEdgeShadow(over)) {
            for (int y = std::max(top, over.y); y <= std::min(bottom, over.y + over.height - 1);
                 ++y)
                shaded[y - top] = true;
            continue;
        }
        const pf::Ref<pf::Picture> gloss = glossOf(over);
        EXPECT_TRUE(gloss) << "a picture that is no gloss lies over \"" << call.text.str() << "\"";
        if (!gloss) continue;
        own.g().DrawPicture(gloss, over.x - call.x, over.y - top, over.width, over.height, 0, 0,
                            over.srcWidth, over.srcHeight);
    }

    Measured m{call.text.str(), 100, largeText(call.textSize, call.bold), top, 0};
    for (int y = top; y <= bottom; ++y) {
        if (shaded[y - top]) continue;
        const pf::Color left = g.Pixel(call.x - 1, y), right = g.Pixel(call.x + width + 1, y);
        bool covered = false;
        pf::Color text = call.color;
        for (int x = call.x; x < call.x + width && !covered; ++x) {
            text = own.g().Pixel(x - call.x, y - top);
            covered = coverage(g.Pixel(x, y), left, text) >= 0.25 ||
                      coverage(g.Pixel(x, y), right, text) >= 0.25;
        }
        if (!covered) continue;
        ++m.rows;
        const double row = std::min(ratio(text, left), ratio(text, right));
        if (row < m.ratio) {
            m.ratio = row;
            m.row = y;
        }
    }
    return m;
}

// The texts the view draws into a picture of its size that `wanted` accepts; only those of the
// colour `only` when it is not black. A text of which no row could be measured is left out.
std::vector<Measured> texts(QRV_UI_View& view, int w, int h,
                            const std::function<bool(const std::string&)>& wanted,
                            pf::Color only = pf::Color(0x000000)) {
    RecordingGraphics rec(w, h);
    view.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, w, h));
    std::vector<Measured> out;
    for (std::size_t k = 0; k < rec.calls().size(); ++k) {
        const RecordingGraphics::Call& c = rec.calls()[k];
        if (std::string(c.op) != "DrawString") continue;
        // The shadow comes first, in black; the text itself is what is measured.
        if (c.color == pf::Color(0x000000)) continue;
        if (!(only == pf::Color(0x000000)) && !(c.color == only)) continue;
        if (!wanted(c.text.str())) continue;
        if (c.x < 2 || c.y < c.textSize || c.x > w - 2 || c.y > h - 2) continue;
        const Measured m = measure(rec, k);
        if (m.rows > 0) out.push_back(m);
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

struct PageCaptions;

class Contrast : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        open(0, true);
    }
    void TearDown() override {
        pf::Date::setLocale("");
        PagesTest::TearDown();
    }
    void resize(int w, int h) {
        window->setBounds(window->Left(), window->Top(), w, h);
        ASSERT_EQ(window->Width(), w);
    }
    // Each text at least 4.5:1 on its worst row, large text at least 3:1.
    static void expectReadable(const std::vector<Measured>& all, const std::string& where,
                               std::size_t least) {
        EXPECT_GE(all.size(), least) << where;
        const Measured* lowest = nullptr;
        for (const Measured& m : all)
            if (!lowest || m.ratio < lowest->ratio) lowest = &m;
        if (lowest)
            std::cout << "lowest contrast, " << where << ": " << lowest->ratio << " \""
                      << lowest->text << "\" row " << lowest->row << "\n";
        for (const Measured& m : all)
            EXPECT_GE(m.ratio, m.large ? 3.0 : 4.5)
                << where << " \"" << m.text << "\" row " << m.row;
    }
    // A picture of a native control.
    pf::Ref<pf::Picture> grab(const pf::RectControl& control, const std::string& name) {
        const std::string path = file(name + ".png");
        EXPECT_TRUE(GuiProbe::grabToPng(control, path));
        return pf::Picture::open(*pf::FolderItem::fromPath(path));
    }
    void forEachCaptionView(const std::function<void(int w, const std::string& language,
                                                     const PageCaptions& captions)>& check);
    const std::vector<std::pair<int, int>> sizes = {{608, 560}, {1000, 700}, {1400, 1000}};
};

// The guidelines' line between large and other text.
TEST(ContrastLine, LargeTextIsFourteenPointsBoldOrEighteenPoints) {
    struct Case {
        double size;
        bool bold;
        bool large;
    };
    for (const Case& c : {Case{14, true, false}, Case{18, true, false}, Case{18.66, true, true},
                          Case{20, false, false}, Case{23.5, false, false}, Case{24, false, true},
                          Case{24, true, true}})
        EXPECT_EQ(largeText(c.size, c.bold), c.large) << c.size << (c.bold ? " bold" : "");
}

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

// Latin and the tallest scripts: the page captions follow the language, the calendar's dates the
// locale (Korean has no language of its own here, its dates come from the locale alone).
struct Script {
    const char* language;
    const char* locale;
    // A piece of the first day's title in the locale's own words.
    const char* firstDay;
};
const std::vector<Script> kScripts = {
    {"EN", "en_GB", "June"},
    {"CHS", "zh_CN", "\u5e74"},
    {"CHT", "zh_TW", "\u661f\u671f"},
    {"EN", "ko_KR", "\ub144"},
    {"AR", "ar_EG", "\u064a\u0648\u0646\u064a\u0648"},
    {"KA", "ka_GE", "\u10d8\u10d5\u10dc\u10d8\u10e1\u10d8"},
    {"VT", "vi_VN", "th\u00e1ng"},
};

TEST_F(Contrast, CalendarDayBands) {
    for (const Script& script : kScripts) {
        pf::Date::setLocale(script.locale);
        window->setLanguage(script.language);
        // The band and its title's place do not change with the window's size: the first script
        // at every size, the others at the smallest.
        const std::size_t shown = &script == &kScripts.front() ? sizes.size() : 1;
        for (std::size_t s = 0; s < shown; ++s) {
            const auto [w, h] = sizes[s];
            resize(w, h);
            window->switchPanel("calendar");
            auto table = window->TableMatches();
            std::vector<std::string> titles;
            for (int k = 0; k < table->getCellItemCount(); ++k)
                if (auto band = pf::tryCast<MatchesSectionHeaderCell>(table->getCellItem(k)))
                    titles.push_back(band->title.str());
            ASSERT_GE(titles.size(), 10u);
            const std::string where = std::string("calendar ") + script.language + " " +
                                      script.locale + " " + std::to_string(w);
            EXPECT_NE(titles.front().find(script.firstDay), std::string::npos)
                << where << ": " << titles.front();
            const auto all = scrolledTexts(*table, *window->ScrollBar1(), titles);
            EXPECT_TRUE(measuredAll(all, titles)) << where;
            expectReadable(all, where, titles.size());
        }
    }
}

// The title follows the system's locale, so any script may reach any row of the band: white reads
// at 4.5:1 on every row below the band's top line (seen left of the title, in the match number's
// column).
TEST_F(Contrast, CalendarDayBandsReadWhiteBelowTheirTopLine) {
    resize(608, 560);
    window->switchPanel("calendar");
    auto table = window->TableMatches();
    std::vector<std::string> titles;
    for (int k = 0; k < table->getCellItemCount(); ++k)
        if (auto band = pf::tryCast<MatchesSectionHeaderCell>(table->getCellItem(k)))
            titles.push_back(band->title.str());
    RecordingGraphics rec(table->Width(), table->Height());
    table->drawIntoGraphicsRect(&rec.g(),
                                pf::make<QRV_UI_Rect>(0, 0, table->Width(), table->Height()));
    const auto& calls = rec.calls();
    int bands = 0;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const std::string text = calls[k].text.str();
        if (std::string(calls[k].op) != "DrawString" || calls[k].color == pf::Color(0x000000) ||
            std::find(titles.begin(), titles.end(), text) == titles.end())
            continue;
        // The band's gloss, drawn over its title.
        auto over = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(k), calls.end(),
                                 [&](const RecordingGraphics::Call& c) {
                                     return std::string(c.op) == "DrawPicture" &&
                                            c.y < calls[k].y && c.y + c.height > calls[k].y;
                                 });
        ASSERT_NE(over, calls.end()) << text;
        ASSERT_EQ(glossOf(*over),
                  ScaledPictureCache::scaled(groupinfo_effect_1(), over->srcWidth, over->srcHeight))
            << text;
        if (over->y < 0 || over->y + over->height > table->Height()) continue;
        ++bands;
        for (int y = over->y + 1; y < over->y + over->height; ++y) {
            const pf::Color ground = rec.g().Pixel(over->x + 2, y);
            EXPECT_GE(ratio(pf::Color(0xFFFFFF), ground), 4.5)
                << text << " row " << y - over->y << " of " << over->height << ": " << std::hex
                << ground.value();
        }
    }
    EXPECT_GE(bands, 2);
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

// A caption as the toolbar showed it: its contrast, the first and last rows its glyphs cover,
// counted from the button's top, and how many rows they cover.
struct CaptionSeen {
    Measured contrast;
    int first = -1;
    int last = -1;
    int covered = 0;
};

// How far the glyphs of a caption must cover a pixel for its row to count: solid ink. A row
// whose pixels are covered less holds only the anti-aliased edges of strokes, blends of ink and
// ground rather than the text's colour.
constexpr double kSolidInk = 0.85;

// A pixel of a picture.
pf::Color pixel(const QImage& picture, int x, int y) {
    return pf::Color(picture.pixel(x, y) & 0xFFFFFF);
}

// The contrast of a caption as drawn, on each row of solid ink, the worst counting. `own` shows it
// in black, `lit` the same in white over the same pixels: a pixel belongs to the glyphs as far as
// the two differ there. The caption's rows are those with a pixel within the button at least a
// quarter glyph; a row of solid ink has one at least kSolidInk glyph. On such a row the ink is the
// pixel the glyphs cover most, as drawn (the black over what lies under the caption, as far as the
// glyphs cover it), and the ground is the picture just left and just right of the caption's
// glyphs on that row, the worse side counting.
CaptionSeen captionRows(const QImage& own, const QImage& lit, const Box& button,
                        const std::string& text) {
    auto glyph = [&](int x, int y) {
        return (pixel(lit, x, y).Green() - pixel(own, x, y).Green()) / 255.0;
    };
    Box caption{button.right + 1, button.left - 1, 0, -1};
    for (int y = button.top; y <= button.bottom; ++y)
        for (int x = button.left; x <= button.right; ++x)
            if (glyph(x, y) > 0) {
                caption.left = std::min(caption.left, x);
                caption.right = std::max(caption.right, x);
            }
    CaptionSeen seen{Measured{text, 100, false, 0, 0}};
    Measured& m = seen.contrast;
    for (int y = button.top; y <= button.bottom; ++y) {
        int inked = caption.left;
        for (int x = caption.left; x <= caption.right; ++x)
            if (glyph(x, y) > glyph(inked, y)) inked = x;
        if (glyph(inked, y) < 0.25) continue;
        if (seen.first < 0) seen.first = y - button.top;
        seen.last = y - button.top;
        ++seen.covered;
        if (glyph(inked, y) < kSolidInk) continue;
        ++m.rows;
        const pf::Color ink = pixel(own, inked, y);
        const double row = std::min(ratio(ink, pixel(own, caption.left - 1, y)),
                                    ratio(ink, pixel(own, caption.right + 1, y)));
        if (row < m.ratio) {
            m.ratio = row;
            m.row = y - button.top;
        }
    }
    return seen;
}

// The pages in the order of their buttons below.
const std::vector<std::string> kPages = {"matchdetail", "calendar", "groups", "stage2", "options"};

// Every language of the program.
const std::vector<std::string> kCaptionLanguages = {
    "EN", "CZ", "DA", "DE", "ES", "FR", "HR", "IT", "NL", "NO",  "PL", "PT",  "RO", "SVK",
    "DL", "SV", "TR", "VT", "EL", "BG", "RU", "UK", "KA", "HEB", "AR", "CHS", "CHT"};
const std::vector<std::pair<int, int>> kCaptionSizes = {{608, 560}, {1000, 700}};

// The page buttons' captions with each page current in turn: seen[current page][button], both in
// the order of kPages; and the current page's caption while a press holds its button:
// pressed[current page].
struct PageCaptions {
    std::vector<std::vector<CaptionSeen>> seen;
    std::vector<CaptionSeen> pressed;
};

// The page buttons' captions in the picture of the toolbar at the window's size and language.
PageCaptions pageCaptions(PagesWindow& window) {
    const std::vector<pf::Ref<QRV_UI_ToolbarButton>> buttons = {
        window.ToolbarButton_MatchDetail(), window.ToolbarButton_Matches(),
        window.ToolbarButton_Groups(), window.ToolbarButton_Stage2(),
        window.ToolbarButton_Options()};
    // The buttons in the window's picture, which may hold a menu bar above the window's
    // coordinates; the picture is taken of the toolbar's height only.
    QWidget* whole = GuiProbe::widget(window);
    const QPoint origin = GuiProbe::widget(*buttons[0])->mapTo(whole, QPoint(0, 0)) -
                          QPoint(buttons[0]->Left(), buttons[0]->Top());
    const QRect area(0, origin.y(), whole->width(), window.QRV_UI_Toolbar2()->Height());
    for (const auto& button : buttons)
        EXPECT_EQ(button->textColor, pf::Color(0x000000)) << button->caption().str();
    // The toolbar with the captions in black, or in white; each button drawn anew.
    auto picture = [&](bool white) {
        for (const auto& button : buttons) {
            button->textColor = pf::Color(white ? 0xFFFFFF : 0x000000);
            button->Refresh();
        }
        return whole->grab(area).toImage();
    };
    auto boxOf = [&](const QRV_UI_ToolbarButton& b) {
        const int left = b.Left() + origin.x(), top = b.Top() + origin.y() - area.y();
        return Box{left, left + b.Width() - 1, top, top + b.Height() - 1};
    };
    // Every caption seen: five rows and more.
    auto measured = [](const CaptionSeen& caption) {
        EXPECT_GE(caption.covered, 5) << "\"" << caption.contrast.text << "\"";
        EXPECT_GE(caption.contrast.rows, 1) << "\"" << caption.contrast.text << "\"";
        return caption;
    };
    // The toolbar lays its buttons out as it is drawn at a new width.
    picture(false);
    PageCaptions out;
    for (std::size_t current = 0; current < kPages.size(); ++current) {
        window.switchPanel(kPages[current]);
        QRV_UI_ToolbarButton& selected = *buttons[current];
        EXPECT_EQ(selected.getApperanceState(), 5) << kPages[current];
        QImage lit = picture(true);
        QImage own = picture(false);
        out.seen.emplace_back();
        for (const auto& b : buttons)
            out.seen.back().push_back(
                measured(captionRows(own, lit, boxOf(*b), b->caption().str())));
        // A press that is then dragged away and let go: the page stays.
        selected.Event_MouseEnter();
        EXPECT_TRUE(selected.Event_MouseDown(selected.Width() / 2, selected.Height() / 2));
        EXPECT_EQ(selected.getApperanceState(), 8) << kPages[current];
        lit = picture(true);
        own = picture(false);
        selected.Event_MouseDrag(-20, -20);
        selected.Event_MouseUp(-20, -20);
        selected.Event_MouseExit();
        EXPECT_TRUE(selected.value()) << kPages[current];
        out.pressed.push_back(
            measured(captionRows(own, lit, boxOf(selected), selected.caption().str())));
    }
    for (const auto& button : buttons)
        button->textColor = pf::Color(0x000000);
    return out;
}

// Calls `check` with the page captions seen (pageCaptions) at each caption size and language.
void Contrast::forEachCaptionView(const std::function<void(int w, const std::string& language,
                                                           const PageCaptions& captions)>& check) {
    window->simulateActivate(true);
    for (const auto& [w, h] : kCaptionSizes) {
        resize(w, h);
        for (const std::string& language : kCaptionLanguages) {
            window->setLanguage(language);
            const PageCaptions captions = pageCaptions(*window);
            ASSERT_EQ(captions.seen.size(), kPages.size());
            ASSERT_EQ(captions.pressed.size(), kPages.size());
            check(w, language, captions);
        }
    }
}

// The page buttons' captions as drawn: the others', the current page's on its selected frame, and
// on its pressed selected frame.
TEST_F(Contrast, PageButtonCaptionsOnEveryGlyphRow) {
    forEachCaptionView([](int w, const std::string& language, const PageCaptions& captions) {
        std::vector<Measured> others, selected, pressed;
        for (std::size_t current = 0; current < kPages.size(); ++current) {
            for (std::size_t k = 0; k < kPages.size(); ++k) {
                Measured m = captions.seen[current][k].contrast;
                m.text += " on " + kPages[current];
                (k == current ? selected : others).push_back(m);
            }
            pressed.push_back(captions.pressed[current].contrast);
        }
        const std::string where = "page buttons " + language + " " + std::to_string(w);
        expectReadable(others, where + " not selected", 20);
        expectReadable(selected, where + " selected", 5);
        expectReadable(pressed, where + " selected and pressed", 5);
    });
}

// The current page's caption lies on the same rows as when another page is current, also while
// a press holds its button.
TEST_F(Contrast, SelectedPageCaptionOnItsUnselectedRows) {
    forEachCaptionView([](int w, const std::string& language, const PageCaptions& captions) {
        for (std::size_t k = 0; k < kPages.size(); ++k) {
            for (std::size_t current = 0; current < kPages.size(); ++current) {
                if (current == k) continue;
                const CaptionSeen& other = captions.seen[current][k];
                for (const CaptionSeen* selected : {&captions.seen[k][k], &captions.pressed[k]}) {
                    SCOPED_TRACE(language + " " + std::to_string(w) + " \"" +
                                 selected->contrast.text + "\" " +
                                 (selected == &captions.pressed[k] ? "pressed, " : "selected, ") +
                                 kPages[current] + " current");
                    EXPECT_EQ(selected->first, other.first);
                    EXPECT_EQ(selected->last, other.last);
                    EXPECT_EQ(selected->covered, other.covered);
                }
            }
        }
    });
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
