/*
 * Checks that the RecordingGraphics test helper notes each drawing call as a line in target pixel
 * coordinates, keeps each call's colour and mask grey, and still draws onto its picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingGraphics.h"

namespace {

using pf::testsupport::RecordingGraphics;
using Lines = std::vector<std::string>;

TEST(RecordingGraphics, NotesEveryCallInTargetPixelsAndStillDraws) {
    RecordingGraphics rec(50, 40);
    auto src = pf::Picture::create(4, 3);
    rec.g().setForeColor(pf::RGB(0, 0, 0));
    rec.g().FillRect(2, 3, 4, 5);
    rec.g().DrawLine(1, 1, 5, 1);
    rec.g().DrawString("Final", 10.7, 20.2);
    rec.g().DrawPicture(src, 7, 8);
    auto clip = rec.g().Clip(10, 10, 20, 20);
    clip->DrawPicture(src, 1, 2, 8, 6, 0, 1, 2, 2);
    clip->setPixel(0, 0, pf::RGB(1, 2, 3));
    clip->FillRectTranslucent(2, 3, 5, 4, pf::RGB(9, 8, 7), 63);
    // Through the clip at 10,10 every position gains 10,10, so 1,2 becomes 11,12. DrawString's
    // 10.7,20.2 is noted as 10,20, and DrawLine's end as an offset, +4,+0.
    EXPECT_EQ(rec.lines(),
              (Lines{"FillRect 2,3 4x5", "DrawLine 1,1 +4,+0", "DrawString 10,20 \"Final\"",
                     "DrawPicture 7,8 4x3 <- 0,0 4x3", "DrawPicture 11,12 8x6 <- 0,1 2x2",
                     "Pixel 10,10 1x1", "FillRectTranslucent 12,13 5x4"}));
    EXPECT_EQ(rec.calls("FillRectTranslucent").at(0).color, pf::RGB(9, 8, 7));
    EXPECT_EQ(rec.calls("FillRectTranslucent").at(0).maskGrey, 63);
    EXPECT_EQ(rec.calls("DrawPicture").size(), 2u);
    EXPECT_EQ(rec.calls()[0].color, pf::RGB(0, 0, 0));
    EXPECT_EQ(rec.picture()->Graphics()->Pixel(2, 3), pf::RGB(0, 0, 0));
    rec.clear();
    EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
