#include <gtest/gtest.h>

#include <cmath>

#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "tests/support/TestEnvironment.h"

namespace {

const pf::Color kWhite(0xFFFFFF);
const pf::Color kBlack(0x000000);

pf::Ref<pf::Graphics> canvas(int w, int h) {
    auto p = pf::Picture::create(w, h);
    return p->Graphics();
}

// Counts the pixels of the rectangle that are not white.
int inked(const pf::Ref<pf::Graphics>& g, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x)
            n += g->Pixel(x, y) != kWhite ? 1 : 0;
    }
    return n;
}

TEST(Graphics, FillRectCoversExactlyItsRectangle) {
    auto g = canvas(10, 10);
    g->setForeColor(kBlack);
    g->FillRect(2, 3, 4, 5);
    EXPECT_EQ(inked(g, 0, 0, 10, 10), 20);
    EXPECT_EQ(g->Pixel(2, 3), kBlack);
    EXPECT_EQ(g->Pixel(5, 7), kBlack);
    EXPECT_EQ(g->Pixel(6, 7), kWhite);
    g->FillRect(0, 0, 0, 5);
    EXPECT_EQ(inked(g, 0, 0, 10, 10), 20);
}

TEST(Graphics, DrawLineIncludesBothEndsAndAWidePenGrowsRightAndDown) {
    auto g = canvas(12, 12);
    g->setForeColor(kBlack);
    g->DrawLine(1, 1, 5, 1);
    EXPECT_EQ(inked(g, 0, 0, 12, 12), 5);
    g->DrawLine(0, 11, 3, 8);
    EXPECT_EQ(inked(g, 0, 8, 4, 4), 4);
    EXPECT_EQ(g->Pixel(0, 11), kBlack);
    EXPECT_EQ(g->Pixel(3, 8), kBlack);
    g->setPenWidth(2);
    g->DrawLine(8, 2, 8, 5);
    EXPECT_EQ(inked(g, 8, 2, 2, 5), 10);
    EXPECT_EQ(inked(g, 0, 0, 12, 12), 19);
}

TEST(Graphics, ClipMovesTheOriginAndCutsTheDrawing) {
    auto g = canvas(10, 10);
    auto c = g->Clip(4, 4, 3, 3);
    EXPECT_EQ(c->Width(), 3);
    EXPECT_EQ(c->Height(), 3);
    c->setForeColor(kBlack);
    c->FillRect(-5, -5, 50, 50);
    EXPECT_EQ(inked(g, 0, 0, 10, 10), 9);
    EXPECT_EQ(g->Pixel(4, 4), kBlack);
    EXPECT_EQ(c->Pixel(0, 0), kBlack);
    EXPECT_EQ(c->Pixel(3, 3), kBlack);  // outside the clip reads black
    EXPECT_EQ(g->Pixel(7, 7), kWhite);
    // A clip inside a clip stays inside both.
    auto inner = c->Clip(2, 2, 5, 5);
    inner->setForeColor(pf::RGB(255, 0, 0));
    inner->FillRect(0, 0, 5, 5);
    EXPECT_EQ(g->Pixel(6, 6), pf::RGB(255, 0, 0));
    EXPECT_EQ(g->Pixel(7, 6), kWhite);
}

TEST(Graphics, DrawPictureAtAPointAndScaled) {
    auto src = pf::Picture::create(2, 1);
    src->Graphics()->setPixel(0, 0, pf::RGB(255, 0, 0));
    src->Graphics()->setPixel(1, 0, pf::RGB(0, 0, 255));
    auto g = canvas(8, 8);
    g->DrawPicture(src, 1, 1);
    EXPECT_EQ(g->Pixel(1, 1), pf::RGB(255, 0, 0));
    EXPECT_EQ(g->Pixel(2, 1), pf::RGB(0, 0, 255));
    // The blue half stretched to 4 x 3; nothing of the red half bleeds in.
    g->DrawPicture(src, 3, 4, 4, 3, 1, 0, 1, 1);
    EXPECT_EQ(inked(g, 0, 4, 8, 4), 12);
    for (int x = 3; x < 7; ++x)
        EXPECT_EQ(g->Pixel(x, 5), pf::RGB(0, 0, 255)) << x;
    // Nil pictures and empty rectangles draw nothing.
    g->DrawPicture(nullptr, 0, 0);
    g->DrawPicture(src, 0, 0, 0, 4, 0, 0, 2, 1);
    EXPECT_EQ(inked(g, 0, 0, 8, 8), 14);
}

TEST(Graphics, TextMetricsFollowSizeAndStyle) {
    auto g = canvas(10, 10);
    const double plain = g->StringWidth("Abilita Debug");
    EXPECT_GT(plain, 0);
    g->setBold(true);
    EXPECT_GT(g->StringWidth("Abilita Debug"), plain);
    g->setBold(false);
    g->setTextSize(24);
    EXPECT_GT(g->StringWidth("Abilita Debug"), plain * 1.5);
    EXPECT_GE(g->TextHeight(), g->TextAscent());
    EXPECT_GE(g->TextHeight(), 24);
    // The widest line counts.
    EXPECT_DOUBLE_EQ(g->StringWidth("ab\nabcd"), g->StringWidth("abcd"));
    EXPECT_EQ(g->StringWidth(""), 0);
}

TEST(Graphics, StringHeightCountsTheLinesOfTheWrappedText) {
    auto g = canvas(10, 10);
    g->setTextSize(14);
    const int line = g->TextHeight();
    const double w = g->StringWidth("Group stage");
    EXPECT_EQ(g->StringHeight("Group stage", w + 1), line);
    EXPECT_EQ(g->StringHeight("Group\nstage", 1000), 2 * line);
    EXPECT_EQ(g->StringHeight("Group stage", g->StringWidth("Group ") + 1), 2 * line);
    EXPECT_EQ(g->StringHeight("", 0), line);
}

// A line is as wide as StringWidth says: wrapped one pixel wider than that it stays one line, in
// every script and at fractional widths (Noto Sans gives those).
TEST(Graphics, ATextWrappedOnePixelWiderThanItsWidthIsOneLine) {
    auto g = canvas(10, 10);
    const char* const texts[] = {"Αγώνες",
                                 "Επιλογές",
                                 "Ελληνικά - Greek",
                                 "Matches",
                                 "Faza eliminatorie",
                                 "Kendi kalesine atılan goller",
                                 "Chi tiết trận đấu",
                                 "淘汰赛",
                                 "الدور الثاني",
                                 "მატჩის დეტალები"};
    for (const char* family : {"System", "DejaVu Sans", "Noto Sans"}) {
        g->setTextFont(family);
        for (const double size : {10.0, 11.0, 12.0, 13.0}) {
            g->setTextSize(size);
            for (const char* text : texts) {
                EXPECT_EQ(g->StringHeight(text, std::trunc(g->StringWidth(text)) + 1),
                          g->TextHeight())
                    << family << " " << size << " " << text;
            }
        }
    }
}

TEST(Graphics, DrawStringPutsTheBaselineAtYAndLinesUnderEachOther) {
    auto g = canvas(120, 80);
    g->setForeColor(kBlack);
    g->setTextSize(20);
    const int ascent = g->TextAscent();
    g->DrawString("H", 5, 30);
    EXPECT_GT(inked(g, 0, 30 - ascent, 40, ascent), 0);
    EXPECT_EQ(inked(g, 0, 32, 120, 48), 0);  // nothing under the baseline of "H"
    g->DrawString("x\nH", 60, 30);
    EXPECT_GT(inked(g, 60, 32, 60, 48), 0);  // the second line
}

TEST(Graphics, PixelOutsideReadsBlackAndWritesNothing) {
    auto g = canvas(2, 2);
    EXPECT_EQ(g->Pixel(-1, 0), kBlack);
    EXPECT_EQ(g->Pixel(2, 0), kBlack);
    g->setPixel(5, 5, kBlack);
    EXPECT_EQ(inked(g, 0, 0, 2, 2), 0);
}

TEST(Graphics, AContextOutlivesItsPicture) {
    auto p = pf::Picture::create(2, 2);
    auto g = p->Graphics();
    p = nullptr;
    g->setForeColor(kBlack);
    g->FillRect(0, 0, 2, 2);
    EXPECT_EQ(g->Pixel(1, 1), kBlack);
}

TEST(Graphics, UseOldRendererIsAKeptSwitchThatClipsInherit) {
    auto g = canvas(4, 4);
    EXPECT_FALSE(g->UseOldRenderer());
    g->setUseOldRenderer(true);
    EXPECT_TRUE(g->Clip(1, 1, 2, 2)->UseOldRenderer());
    g->setForeColor(kBlack);
    g->FillRect(0, 0, 1, 1);
    EXPECT_EQ(g->Pixel(0, 0), kBlack);
}

}  // namespace
