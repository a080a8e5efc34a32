/*
 * Checks the small shared services: the pinned test environment, Base64 both ways, colour clamping
 * and HSV round trips, the replaceable random source, guarded exception reporting and the
 * installable dialog presenter. Tests that replace a global source, handler or presenter put back
 * an empty one before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/core/Color.h"
#include "platform/core/DialogPresenter.h"
#include "platform/core/Exception.h"
#include "platform/core/Random.h"

using namespace pf;

TEST(Environment, IsPinned) {
    // The run must set TZ to UTC and provide some XDG_DATA_HOME, or this test fails.
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
    EXPECT_NE(std::getenv("XDG_DATA_HOME"), nullptr);
}

TEST(Base64, DecodesAcrossLineEndsAndEncodes) {
    const std::string bytes("\x00\x01\xFEhello\xFF", 9);
    const std::string encoded = EncodeBase64(bytes);
    EXPECT_EQ(encoded, "AAH+aGVsbG//");
    // Decoding skips carriage returns and line feeds inside the text, and the next line shows a
    // leading blank skipped too. What follows the padding adds nothing to the result.
    EXPECT_EQ(DecodeBase64("AAH+\raGVs\r\nbG//"), bytes);
    EXPECT_EQ(DecodeBase64(" SGk=\rignored"), "Hi");
    EXPECT_EQ(EncodeBase64("Hi"), "SGk=");
    EXPECT_EQ(EncodeBase64("H"), "SA==");
    EXPECT_EQ(DecodeBase64("SA=="), "H");
    EXPECT_EQ(DecodeBase64(""), "");
}

TEST(Color, RgbAndHsvClamp) {
    // Components clamp to 0..255: 300 gives FF, -5 gives 00, and 128 stays 80.
    EXPECT_EQ(RGB(300, -5, 128).value(), 0xFF0080u);
    EXPECT_EQ(HSV(0, 1, 1), Color(0xFF0000));
    EXPECT_EQ(HSV(1.0 / 3, 1, 1), Color(0x00FF00));
    EXPECT_EQ(HSV(0.5, -0.1, 1.45), Color(0xFFFFFF));  // out of range clamps, never invalid
    // Saturation 2 clamps to 1, and value 0.5 gives 127.5, rounded up to 0x80. Hue -3 still lands
    // on red.
    EXPECT_EQ(HSV(-3, 2, 0.5), Color(0x800000));
    // Each component rounds to the nearest of 255 steps, halves up (229.5 is E6).
    EXPECT_EQ(HSV(0, 0.1, 1), Color(0xFFE6E6));
    // Red is 0.4 × 255 = 102 (0x66); green and blue are 102 × 0.75 = 76.5, rounded up to 77
    // (0x4D).
    EXPECT_EQ(HSV(0, 0.25, 0.4), Color(0x664D4D));
    const Color c(0x3366CC);
    const Color back = HSV(c.Hue(), c.Saturation(), c.Value());
    EXPECT_EQ(back, c);
    EXPECT_EQ(Color(0x808080).Hue(), 0.0);
    EXPECT_EQ(Color(0x808080).Saturation(), 0.0);
    EXPECT_EQ(Color(0).Saturation(), 0.0);
}

TEST(Random, UniformAndReplaceable) {
    for (int i = 0; i < 1000; ++i) {
        const double r = Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    Random::setSource([] { return 0.25; });
    EXPECT_EQ(Rnd(), 0.25);
    Random::setSource({});
}

namespace {
std::vector<std::string> g_reported;
void record(const std::exception& e, const char* where) {
    g_reported.push_back(std::string(where) + ": " + e.what());
}

class ScriptedPresenter : public DialogPresenter {
public:
    std::vector<std::string> shown;
    void msgBox(const String& text) override { shown.push_back(text.str()); }
    DialogButton messageDialog(const MessageDialogSpec& spec) override {
        shown.push_back(spec.message.str());
        return DialogButton::Action;
    }
};
}  // namespace

TEST(Exceptions, GuardedReportsAndGoesOn) {
    setUnhandledHandler(record);
    guarded("paint", [] { throw OutOfBoundsException(); });
    // An int is no std::exception, yet it is still caught and reported as "unknown exception". The
    // body that throws nothing adds no entry.
    guarded("timer", [] { throw 42; });
    guarded("mouse", [] {});
    setUnhandledHandler(nullptr);
    EXPECT_EQ(g_reported,
              (std::vector<std::string>{"paint: Out of bounds", "timer: unknown exception"}));
}

TEST(DialogPresenter, DefaultAnswersCancelAndScriptedOneIsUsed) {
    MessageDialogSpec spec;
    spec.message = "Save?";
    EXPECT_EQ(DialogPresenter::current().messageDialog(spec), DialogButton::Cancel);
    auto scripted = std::make_shared<ScriptedPresenter>();
    DialogPresenter::install(scripted);
    // MsgBox goes through the installed presenter, so "Hello" is recorded ahead of the dialog's
    // message.
    MsgBox("Hello");
    EXPECT_EQ(DialogPresenter::current().messageDialog(spec), DialogButton::Action);
    DialogPresenter::install(nullptr);
    EXPECT_EQ(scripted->shown, (std::vector<std::string>{"Hello", "Save?"}));
}
