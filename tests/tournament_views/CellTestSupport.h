#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"
#include "tests/support/RecordingGraphics.h"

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

// The shipped pictures for the tests of one suite.
class WithShippedPictures : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace celltest
