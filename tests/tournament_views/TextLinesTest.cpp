#include "tournament_views/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingGraphics.h"

namespace {

using pf::testsupport::RecordingGraphics;
using Breaks = TextLines::Breaks;

std::vector<std::string> splitsOf(const char* text, Breaks breaks) {
    std::vector<std::string> out;
    const pf::String s = text;
    for (const TextLines::Split& split : TextLines::splits(s, breaks))
        out.push_back(split.first(s).str() + "|" + split.second(s).str());
    return out;
}

TEST(TextLines, NamesBreakBetweenWords) {
    struct Case {
        const char* text;
        std::vector<std::string> splits;
    };
    const Case cases[] = {
        {"Republic of Ireland", {"Republic|of Ireland", "Republic of|Ireland"}},
        {"Bosnia and  Herzegovina", {"Bosnia|and  Herzegovina", "Bosnia and|Herzegovina"}},
        {"Bosnia-Herzegovina", {"Bosnia-|Herzegovina"}},
        {"Deutschland", {}},
        {" Spain ", {}},
        {"", {}},
        // Between two ideographs; a no-break space holds.
        {"爱尔兰共和国",
         {"爱|尔兰共和国", "爱尔|兰共和国", "爱尔兰|共和国", "爱尔兰共|和国", "爱尔兰共和|国"}},
        // After a hyphen between an ideograph and a letter, never before it.
        {"北京-Paris", {"北|京-Paris", "北京-|Paris"}},
        {"Côte\u00A0d'Ivoire", {}},
        // Line and paragraph separators are drawn as blanks.
        {"North\u2028South", {"North|South"}},
        {"North\u2029 South", {"North|South"}},
        {"ნიდერლანდები", {}},
        {"جمهورية التشيك", {"جمهورية|التشيك"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitsOf(c.text, Breaks::Words), c.splits) << c.text;
}

TEST(TextLines, TimesBreakBetweenTheClockAndTheDayPeriod) {
    struct Case {
        const char* text;
        std::vector<std::string> splits;
    };
    const Case cases[] = {
        {"6:45 PM", {"6:45|PM"}},
        {"오후 6:45", {"오후|6:45"}},
        {"6:45 μ.μ.", {"6:45|μ.μ."}},
        // Not inside a day period, whatever space it holds.
        {"6:45 P.\u00A0M.", {"6:45|P.\u00A0M."}},
        {"6:45\u202FPM", {"6:45|PM"}},
        {"下午6:45", {"下午|6:45"}},
        {"٦:٤٥ م", {"٦:٤٥|م"}},
        {"18:45", {}},
        {"noon", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitsOf(c.text, Breaks::DayPeriod), c.splits) << c.text;
}

TEST(TextLines, FitTakesTheLargestSizeOnOneLineOrOnTwo) {
    RecordingGraphics rec(10, 10);
    pf::Graphics& g = rec.g();
    g.setBold(false);
    // "Republic of Ireland" is 106 wide at 11 and 93 at 10; "of Ireland" 54 at 11, 47 at 10 and
    // 46 at 9; a line is 13 high at 11, 11 at 10 and 10 at 9.
    struct Case {
        double width, height;
        std::vector<std::string> lines;
        double size;
    };
    const Case cases[] = {
        {200, 30, {"Republic of Ireland"}, 11},
        // Two lines at 11 before one line at 10.
        {100, 30, {"Republic", "of Ireland"}, 11},
        {50, 30, {"Republic", "of Ireland"}, 10},
        {46, 30, {"Republic", "of Ireland"}, 9},
        {45, 30, {}, 0},
        // Too low for two lines: one line, smaller.
        {100, 25, {"Republic of Ireland"}, 10},
        {100, 9, {}, 0},
    };
    for (const Case& c : cases) {
        const TextLines t =
            TextLines::fit(g, "Republic of Ireland", Breaks::Words, c.width, c.height, 11, 9);
        std::vector<std::string> lines;
        for (const pf::String& line : t.lines)
            lines.push_back(line.str());
        EXPECT_EQ(lines, c.lines) << c.width << "x" << c.height;
        EXPECT_EQ(t.fits(), !c.lines.empty());
        if (t.fits()) {
            EXPECT_EQ(t.size, c.size) << c.width << "x" << c.height;
        }
    }
}

// No script draws a character narrower than a pixel: a text of more characters than two lines
// have pixels across is not measured, however narrow zero-width spaces make it.
TEST(TextLines, ATextOfMoreCharactersThanTwoLinesHavePixelsNeverFits) {
    RecordingGraphics rec(10, 10);
    pf::Graphics& g = rec.g();
    const auto withZeroWidthSpaces = [](int count) {
        std::string text = "North";
        for (int k = 0; k < count; ++k)
            text += "\u200B";
        return pf::String(text);
    };
    struct Case {
        int spaces;
        double width;
        bool fits;
    };
    // Five letters and the spaces: 200 characters at most in 100 pixels, 80 in 40.
    const Case cases[] = {{195, 100, true}, {196, 100, false}, {75, 40, true}, {76, 40, false}};
    for (const Case& c : cases) {
        const TextLines t =
            TextLines::fit(g, withZeroWidthSpaces(c.spaces), Breaks::Words, c.width, 30, 11, 9);
        EXPECT_EQ(t.fits(), c.fits) << c.spaces << " in " << c.width;
        if (t.fits()) {
            EXPECT_EQ(t.lines.size(), 1u);
            EXPECT_EQ(t.size, 11);
        }
    }
}

TEST(TextLines, TheShortenedFormIsOneLineFromTheGivenSize) {
    RecordingGraphics rec(10, 10);
    pf::Graphics& g = rec.g();
    g.setTextSize(30);
    const TextLines t = TextLines::shortened(g, "Republic of Ireland", 40, 11);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0].str().substr(t.lines[0].str().size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(t.size, 8);
}

TEST(TextLines, LinesStandOneLineHeightApartAroundTheAnchor) {
    struct Case {
        int alignV;
        // The baselines of the two lines (the texts, not their shadows).
        int first, second;
    };
    // At 11 a line is 13 high with an ascent of 10.
    const Case cases[] = {
        {CellPaint::kStart, 60, 73}, {CellPaint::kCentre, 47, 60}, {CellPaint::kEnd, 34, 47}};
    for (const Case& c : cases) {
        RecordingGraphics rec(200, 200);
        const TextLines t{{"Republic", "of Ireland"}, 11};
        t.draw(rec.g(), {20, 50, CellPaint::kStart, c.alignV});
        const auto calls = rec.calls("DrawString");
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[1].text.str(), "Republic");
        EXPECT_EQ(calls[1].y, c.first) << c.alignV;
        EXPECT_EQ(calls[3].text.str(), "of Ireland");
        EXPECT_EQ(calls[3].y, c.second) << c.alignV;
        // Each line has its shadow two pixels lower, drawn first.
        EXPECT_EQ(calls[0].y, c.first + 2);
        EXPECT_EQ(calls[2].y, c.second + 2);
        EXPECT_EQ(calls[3].x, 20);
        EXPECT_EQ(calls[3].textSize, 11);
    }
}

TEST(TextLines, ALineCentredAcrossIsCentredOnItsOwn) {
    RecordingGraphics rec(200, 200);
    pf::Graphics& g = rec.g();
    const TextLines t{{"6:45", "PM"}, 10};
    t.draw(g, {100, 50, CellPaint::kCentre, CellPaint::kEnd});
    const auto calls = rec.calls("DrawString");
    ASSERT_EQ(calls.size(), 4u);
    // 21 and 15 wide at 10.
    EXPECT_EQ(calls[1].x, 89);
    EXPECT_EQ(calls[3].x, 92);
}

}  // namespace
