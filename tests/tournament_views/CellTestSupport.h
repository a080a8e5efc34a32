#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"
#include "tests/support/RecordingGraphics.h"

class Stage2Cell;

namespace celltest {

using Call = pf::testsupport::RecordingGraphics::Call;

// A picture of one colour.
pf::Ref<pf::Picture> solid(int width, int height, pf::Color colour = pf::Color(0x3060C0));
// One team's flags, each a new plain picture: small 24 x 18, medium 40 x 30, large 60 x 45.
void solidFlags(pf::Ref<pf::Picture>& small, pf::Ref<pf::Picture>& medium,
                pf::Ref<pf::Picture>& large);

// The drawings of one picture, in order.
std::vector<Call> drawingsOf(const pf::testsupport::RecordingGraphics& rec,
                             const pf::Ref<pf::Picture>& picture);
// The drawings of one text, in order (the shadow first, then the text).
std::vector<Call> drawingsOf(const pf::testsupport::RecordingGraphics& rec,
                             const std::string& text);
// The drawings of pictures of this size, in order.
std::vector<Call> picturesSized(const pf::testsupport::RecordingGraphics& rec, int width,
                                int height);
// The translucent fills of this size, in order.
std::vector<Call> fillsSized(const pf::testsupport::RecordingGraphics& rec, int width, int height);

// A rectangle by value.
struct Area {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// A line of text drawn in white (its shadow left out): its size, baseline and extent.
struct DrawnLine {
    std::string text;
    double size = 0;
    int baseline = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
// The white lines whose drawing point (left end of the baseline) lies in the area, in drawing
// order.
std::vector<DrawnLine> whiteLinesIn(const pf::testsupport::RecordingGraphics& rec,
                                    const Area& area);
// The lines' texts put together, without the spaces between or within them.
std::string joinedWithoutSpaces(const std::vector<DrawnLine>& lines);
std::string withoutSpaces(const std::string& text);
// What is wrong with the lines of one text: a size below 9, a line (with its shadow two pixels
// lower) outside the area or reaching past `right`; "" when nothing is.
std::string misplaced(const std::vector<DrawnLine>& lines, const Area& area, double right);

// A bracket box as the bracket's layout sizes it: its own Width and Height, and its rectangle.
struct BoxSize {
    int w, h;
    double rw, rh;
};
// What a bracket box drew at (10, 20): the white lines of the header band, of each team's half of
// the team area and of the stage column (the number, the mark, then the time), those areas, and
// the left edge of the score boxes.
struct BoxTexts {
    std::vector<DrawnLine> header, team1, team2, stage;
    Area band, half1, half2, column;
    double boxesLeft = 0;
};
BoxTexts drawnTexts(Stage2Cell& box, const BoxSize& size);

// The shipped pictures for the tests of one suite.
class WithShippedPictures : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace celltest
