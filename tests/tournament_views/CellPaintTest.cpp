#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/Text.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/ScaledPictureCache.h"

namespace {

using pf::testsupport::RecordingGraphics;

TEST(CellPaint, ColumnsCutTheWidthAndTheLastTakesTheRest) {
    const auto c = CellPaint::columns(pf::make<QRV_UI_Rect>(10, 5, 200, 24), {0.1, 0.25});
    ASSERT_EQ(c.size(), 3u);
    EXPECT_DOUBLE_EQ(c[0]->x, 10);
    EXPECT_DOUBLE_EQ(c[0]->w, 20);
    EXPECT_DOUBLE_EQ(c[1]->x, 30);
    EXPECT_DOUBLE_EQ(c[1]->w, 50);
    EXPECT_DOUBLE_EQ(c[2]->x, 80);
    EXPECT_DOUBLE_EQ(c[2]->w, 130);
    for (const auto& col : c) {
        EXPECT_DOUBLE_EQ(col->y, 5);
        EXPECT_DOUBLE_EQ(col->h, 24);
    }
}

TEST(CellPaint, RoomAroundACentre) {
    struct Case {
        double centre, left, right, room;
    };
    const Case cases[] = {{50, 0, 100, 100}, {30, 0, 100, 60}, {80, 0, 100, 40}, {120, 0, 100, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CellPaint::centredRoom(c.centre, c.left, c.right), c.room) << c.centre;
    }
}

TEST(CellPaint, SizesByLengthCountCharacters) {
    struct Case {
        const char* text;
        double size;
    };
    // Two characters, whatever their bytes, are short.
    const Case cases[] = {{"", 16},     {"1", 16},  {"12", 16}, {"\xE5\x8D\x8A\xE5\x86\xB3", 16},
                          {"1(4)", 11}, {"123", 11}};
    for (const Case& c : cases) {
        EXPECT_EQ(CellPaint::sizeByLength(c.text, 2, 16, 11), c.size) << c.text;
    }
}

TEST(CellPaint, FitShrinksThenShortens) {
    RecordingGraphics rec(10, 10);
    pf::Graphics& g = rec.g();
    g.setTextSize(16);
    const pf::String text = "Republic of Ireland";
    const double full = g.StringWidth(text);
    // Room enough: the text at its size.
    EXPECT_EQ(CellPaint::fit(g, text, full + 1).str(), text.str());
    EXPECT_EQ(g.TextSize(), 16);
    // Less room: a smaller size, the whole text.
    g.setTextSize(16);
    EXPECT_EQ(CellPaint::fit(g, text, full * 0.75).str(), text.str());
    EXPECT_LT(g.TextSize(), 16);
    EXPECT_GE(g.TextSize(), CellPaint::kMinTextSize);
    EXPECT_LE(g.StringWidth(text), full * 0.75);
    // Too little even at the smallest size: shortened with an ellipsis.
    g.setTextSize(16);
    const pf::String shortened = CellPaint::fit(g, text, 40);
    EXPECT_EQ(g.TextSize(), CellPaint::kMinTextSize);
    EXPECT_LE(g.StringWidth(shortened), 40);
    EXPECT_EQ(shortened.str().substr(shortened.str().size() - 3), "\xE2\x80\xA6");
    // No room at all: nothing.
    g.setTextSize(16);
    EXPECT_TRUE(CellPaint::fit(g, text, 0).isEmpty());
}

// The shortened text is the longest start that fits with its ellipsis, as a search through every
// length finds it; a text of any length is shortened in a few measures.
TEST(CellPaint, FitShortensToTheLongestStartThatFits) {
    RecordingGraphics rec(10, 10);
    pf::Graphics& g = rec.g();
    const auto everyLength = [&](const pf::String& text, double room) {
        for (int32_t keep = pf::Len(text) - 1; keep > 0; --keep) {
            const pf::String shorter = pf::Left(text, keep) + "\xE2\x80\xA6";
            if (g.StringWidth(shorter) <= room) return shorter;
        }
        return pf::String();
    };
    const char* texts[] = {"Republic of Ireland", "Bosnia and Herzegovina",
                           "\xD8\xAC\xD9\x85\xD9\x87\xD9\x88\xD8\xB1\xD9\x8A\xD8\xA9 "
                           "\xD8\xA3\xD9\x8A\xD8\xB1\xD9\x84\xD9\x86\xD8\xAF\xD8\xA7",
                           "\xE7\x88\xB1\xE5\xB0\x94\xE5\x85\xB0\xE5\x85\xB1\xE5\x92\x8C"
                           "\xE5\x9B\xBD"};
    for (const char* text : texts) {
        for (const double room : {8.0, 15.0, 24.0, 33.0, 47.0, 60.0, 75.0}) {
            g.setTextSize(16);
            const pf::String shown = CellPaint::fit(g, text, room);
            if (g.StringWidth(text) <= room) continue;
            EXPECT_EQ(shown.str(), everyLength(text, room).str()) << text << " in " << room;
        }
    }
    // A knockout code of 200,000 characters from a results file shows its start.
    const pf::String code(std::string(200000, 'W'));
    g.setTextSize(16);
    const pf::String shown = CellPaint::fit(g, code, 60);
    EXPECT_EQ(g.TextSize(), CellPaint::kMinTextSize);
    EXPECT_EQ(shown.str(), everyLength(pf::Left(code, 64), 60).str());
    EXPECT_GT(pf::Len(shown), 2);
}

TEST(CellPaint, ResultRoomIsTheScoreBoxLessAPixelEachSide) {
    EXPECT_EQ(CellPaint::resultRoom(celltest::solid(26, 26)), 24);
    EXPECT_EQ(CellPaint::resultRoom(nullptr), std::numeric_limits<double>::infinity());
}

// ---- Texts from a results file ----

// How many pixels of two contexts of one size differ.
int differingPixels(RecordingGraphics& a, RecordingGraphics& b) {
    int differing = 0;
    for (int y = 0; y < a.g().Height(); ++y)
        for (int x = 0; x < a.g().Width(); ++x)
            if (a.g().Pixel(x, y) != b.g().Pixel(x, y)) ++differing;
    return differing;
}

std::string repeated(const std::string& unit, int times) {
    std::string out;
    for (int k = 0; k < times; ++k)
        out += unit;
    return out;
}

TEST(CellPaint, ABoundedTextKeepsItsFirst4096Characters) {
    struct Case {
        const char* name;
        std::string text;
        std::string kept;
    };
    const std::string eAcute = "\xC3\xA9";
    const Case cases[] = {
        {"short", "12", "12"},
        {"4096 digits", std::string(4096, '7'), std::string(4096, '7')},
        {"4096 two-byte letters", repeated(eAcute, 4096), repeated(eAcute, 4096)},
        {"4096 characters in lines", repeated("Line\r", 819) + "L", repeated("Line\r", 819) + "L"},
        {"4097 digits", std::string(4097, '7'), std::string(4096, '7')},
        {"100,000 digits", std::string(100000, '7'), std::string(4096, '7')},
        {"5,000 two-byte letters", repeated(eAcute, 5000), repeated(eAcute, 4096)},
        {"four-byte letters", repeated("\xF0\x9F\x98\x80", 5000),
         repeated("\xF0\x9F\x98\x80", 4096)},
        {"a million lines", repeated("7\r", 1000000), repeated("7\r", 2048)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellPaint::bounded(c.text).str(), c.kept) << c.name;
}

TEST(CellPaint, ABoundedTextLooksAsDrawnWhole) {
    // From the row's middle: one line far wider than the context; lines downwards far more than
    // it holds.
    struct Case {
        std::string text;
        int alignH;
    };
    const Case cases[] = {{std::string(100000, '7'), CellPaint::kStart},
                          {repeated("1234\r", 100000), CellPaint::kStart},
                          {repeated("1234\r", 100000), CellPaint::kCentre},
                          {repeated("1234\r", 100000), CellPaint::kEnd}};
    RecordingGraphics blank(300, 120);
    for (const Case& c : cases) {
        const CellPaint::Anchor a{150, 12, c.alignH, CellPaint::kCentre};
        RecordingGraphics whole(300, 120);
        RecordingGraphics bounded(300, 120);
        CellPaint::text(whole.g(), c.text, a);
        CellPaint::boundedText(bounded.g(), c.text, a);
        EXPECT_GT(differingPixels(whole, blank), 0) << c.alignH;
        EXPECT_EQ(differingPixels(whole, bounded), 0) << c.alignH;
    }
}

// No script draws a character narrower than a pixel: of a text, however narrow zero-width spaces
// make it, no more characters are measured than the room has pixels across, plus one; such a start
// is shortened at the text's own size, never larger.
TEST(CellPaint, FitMeasuresNoMoreCharactersThanTheRoomHasPixels) {
    RecordingGraphics rec(10, 10);
    pf::Graphics& g = rec.g();
    const std::string zeroWidth = "\u200B";
    const std::string shown = "North" + repeated(zeroWidth, 56) + "\u2026";
    const std::string texts[] = {"North" + repeated(zeroWidth, 100),
                                 "North" + repeated(zeroWidth, 5000)};
    for (const std::string& text : texts) {
        g.setTextSize(11);
        EXPECT_EQ(CellPaint::fit(g, text, 60).str(), shown) << pf::Len(text);
        EXPECT_EQ(g.TextSize(), 11) << pf::Len(text);
    }
    // As many characters as pixels: the text whole.
    g.setTextSize(11);
    const std::string whole = "North" + repeated(zeroWidth, 55);
    EXPECT_EQ(CellPaint::fit(g, whole, 60).str(), whole);
}

TEST(ScaledPictureCache, ScalesOncePerPictureAndSize) {
    ScaledPictureCache::clear();
    const auto picture = celltest::solid(16, 48);
    const std::size_t before = ScaledPictureCache::scalingsMade();
    const auto a = ScaledPictureCache::scaled(picture, 640, 24);
    const auto b = ScaledPictureCache::scaled(picture, 640, 24);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Width(), 640);
    EXPECT_EQ(a->Height(), 24);
    EXPECT_EQ(ScaledPictureCache::scalingsMade() - before, 1u);
    // Its own size is the picture itself; nil and sizes below 1 give nil.
    EXPECT_EQ(ScaledPictureCache::scaled(picture, 16, 48), picture);
    EXPECT_FALSE(ScaledPictureCache::scaled(nullptr, 10, 10));
    EXPECT_FALSE(ScaledPictureCache::scaled(picture, 0, 10));
    EXPECT_EQ(ScaledPictureCache::scalingsMade() - before, 1u);
}

TEST(ScaledPictureCache, KeepsTheMaskScaledWithThePicture) {
    auto picture = celltest::solid(4, 4);
    auto mask = picture->Mask(true);
    mask->Graphics()->setForeColor(pf::RGB(255, 255, 255));
    mask->Graphics()->FillRect(0, 0, 2, 4);
    const auto scaled = ScaledPictureCache::scaled(picture, 40, 8);
    ASSERT_TRUE(scaled->Mask(false));
    EXPECT_EQ(scaled->Mask(false)->Graphics()->Pixel(2, 4), pf::RGB(255, 255, 255));
    EXPECT_EQ(scaled->Mask(false)->Graphics()->Pixel(37, 4), pf::RGB(0, 0, 0));
}

// At most 512 Ki pixels are kept: past them the least recently used sizes go first, and a picture
// larger than all of them is drawn but not kept.
TEST(ScaledPictureCache, KeepsAtMostItsPixelsTheLeastRecentlyUsedGoingFirst) {
    ScaledPictureCache::clear();
    const auto picture = celltest::solid(16, 48);
    // Eight sizes of 60,000 pixels each: 480,000 pixels.
    const int sizes[][2] = {{1000, 60}, {600, 100}, {500, 120}, {400, 150},
                            {300, 200}, {200, 300}, {150, 400}, {120, 500}};
    for (const auto& [w, h] : sizes)
        ASSERT_TRUE(ScaledPictureCache::scaled(picture, w, h));
    EXPECT_EQ(ScaledPictureCache::kept(), 8u);
    EXPECT_EQ(ScaledPictureCache::pixelsKept(), 480000u);
    const auto first = ScaledPictureCache::scaled(picture, 1000, 60);  // used again
    const std::size_t before = ScaledPictureCache::scalingsMade();
    // A ninth would pass 524,288 pixels: the least recently used (600 x 100) goes.
    ASSERT_TRUE(ScaledPictureCache::scaled(picture, 100, 600));
    EXPECT_EQ(ScaledPictureCache::kept(), 8u);
    EXPECT_EQ(ScaledPictureCache::pixelsKept(), 480000u);
    EXPECT_EQ(ScaledPictureCache::scaled(picture, 1000, 60), first);
    EXPECT_EQ(ScaledPictureCache::scalingsMade(), before + 1);
    ScaledPictureCache::scaled(picture, 600, 100);
    EXPECT_EQ(ScaledPictureCache::scalingsMade(), before + 2);
    // 1000 x 600: more than all the pixels kept may be.
    const auto huge = ScaledPictureCache::scaled(picture, 1000, 600);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->Width(), 1000);
    EXPECT_NE(ScaledPictureCache::scaled(picture, 1000, 600), huge);
    EXPECT_EQ(ScaledPictureCache::pixelsKept(), 480000u);
    ScaledPictureCache::clear();
}

TEST(ScaledPictureCache, ForgetsPicturesThatAreGone) {
    ScaledPictureCache::clear();
    const std::size_t before = ScaledPictureCache::scalingsMade();
    for (int i = 0; i < 3; ++i) {
        const auto picture = celltest::solid(8, 8);
        EXPECT_TRUE(ScaledPictureCache::scaled(picture, 20, 20));
    }
    // A new picture at the same address is scaled anew, never mistaken for the old one.
    EXPECT_EQ(ScaledPictureCache::scalingsMade() - before, 3u);
}

}  // namespace
