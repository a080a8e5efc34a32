/*
 * Tests the typed getters and setters of plistDict on a document holding one entry of each kind. A
 * getter for a missing key stores its default with the matching type and returns it. A type
 * mismatch sets the document's error and message, and the getters and the integer, string and
 * boolean setters then leave the entry as it was, while SetData replaces any entry. Number and
 * date texts are checked for rounding, clamping and written form. The Date clock and zone hooks
 * fix the current time and zone where a result depends on them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Number.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::newNode;
using plisttest::openBody;

// A document with one entry of each kind.
pf::Ref<plist> typedDocument() {
    // Entity references, a zero-padded integer, two date forms, a string that reads "true", data
    // split over lines, an empty dict and an upper-case String tag together cover each conversion
    // path.
    return openBody({
        "<key>s</key>",      "<string>O&apos;Neill &amp;lt; &AMP; &#39;</string>",
        "<key>twelve</key>", "<string>12</string>",
        "<key>i</key>",      "<integer>012</integer>",
        "<key>r</key>",      "<real>2.5</real>",
        "<key>d</key>",      "<date>2012-06-08T16:00:00Z</date>",
        "<key>sqld</key>",   "<date>2012-06-08 16:00:00</date>",
        "<key>b</key>",      "<false/>",
        "<key>t</key>",      "<string>true</string>",
        "<key>data</key>",   "<data>",
        "QUJD&amp;",         "</data>",
        "<key>dict</key>",   "<dict/>",
        "<key>String</key>", "<String>old</String>",
    });
}

// A fresh document and root for each test, so errors and stored defaults never carry over.
class TypedValues : public testing::Test {
protected:
    pf::Ref<plist> doc = typedDocument();
    pf::Ref<plistDict> root = doc->root();
};

TEST_F(TypedValues, GetStringStoresAndReturnsTheDefault) {
    // The default is stored as a string entry, so a later call with another default returns the
    // stored one.
    EXPECT_EQ(root->GetString("k", "x").str(), "x");
    EXPECT_EQ(root->GetType("k").str(), "string");
    EXPECT_EQ(root->values.Value("k").str(), "x");
    EXPECT_EQ(root->GetString("k", "other").str(), "x");
}

TEST_F(TypedValues, GetStringDecodesEntities) {
    // &amp;lt; comes out as <, while the upper-case &AMP; and the numeric &#39; are left as
    // written.
    EXPECT_EQ(root->GetString("s").str(), "O'Neill < &AMP; &#39;");
    // The stored text keeps its references.
    EXPECT_EQ(root->values.Value("s").str(), "O&apos;Neill &amp;lt; &AMP; &#39;");
}

TEST_F(TypedValues, GetStringAndGetDataOfOtherTypes) {
    // GetString of an integer returns its stored text unchanged, and GetData returns data raw,
    // references kept.
    EXPECT_EQ(root->GetString("i").str(), "012");
    EXPECT_EQ(root->GetData("data").str(), "QUJD&amp;");
    // A dict has no text, so both getters report the key as missing and return an empty string,
    // not the default.
    EXPECT_EQ(root->GetString("dict").str(), "");
    EXPECT_EQ(doc->errorMessage.str(), "Key dict does not exist");
    EXPECT_EQ(root->GetData("dict", "x").str(), "");
    EXPECT_EQ(doc->errorMessage.str(), "Key dict does not exist");
}

TEST_F(TypedValues, GetIntegerStoresItsDefault) {
    // A missing key stores its default as integer text, or 0 when no default is given.
    EXPECT_EQ(root->GetInteger("n", 7), 7);
    EXPECT_EQ(root->GetType("n").str(), "integer");
    EXPECT_EQ(root->values.Value("n").str(), "7");
    EXPECT_EQ(root->GetInteger("m"), 0);
    EXPECT_EQ(root->values.Value("m").str(), "0");
}

// GetReal and GetDouble both store type real; the text is 1.5 or -2.0 with its decimal. A missing
// key is not an error.
TEST_F(TypedValues, RealGettersStoreTheirDefaults) {
    EXPECT_EQ(root->GetReal("x", 1.5), 1.5);
    EXPECT_EQ(root->GetType("x").str(), "real");
    EXPECT_EQ(root->values.Value("x").str(), "1.5");
    EXPECT_EQ(root->GetDouble("y", -2.0), -2.0);
    EXPECT_EQ(root->values.Value("y").str(), "-2.0");
    EXPECT_EQ(root->GetReal("z"), 0.0);
    EXPECT_EQ(root->GetType("z").str(), "real");
    EXPECT_FALSE(doc->error);
}

TEST_F(TypedValues, NumberGettersRefuseDates) {
    // A date gives -1 from every number getter whatever the default, sets a mismatch error and
    // keeps the stored date.
    EXPECT_EQ(root->GetInteger("d"), -1);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: d is a date");
    EXPECT_EQ(root->GetDouble("d"), -1.0);
    EXPECT_EQ(root->GetReal("d", 3.0), -1.0);
    EXPECT_EQ(root->values.Value("d").str(), "2012-06-08T16:00:00Z");
}

TEST_F(TypedValues, NumberGettersRefuseContainers) {
    // A container gives 0 from the number getters, ignoring the default, and the message says
    // Illegal Type instead of Type Mismatch.
    EXPECT_EQ(root->GetInteger("dict"), 0);
    EXPECT_EQ(doc->errorMessage.str(), "Illegal Type: dict is a dict");
    EXPECT_EQ(root->GetDouble("dict", 4.0), 0.0);
    // GetDate of a container falls back to the current date, so only its year is compared.
    EXPECT_EQ(root->GetDate("dict").Year(), pf::Date::now().Year());
    EXPECT_EQ(doc->errorMessage.str(), "Illegal Type: dict is a dict");
}

TEST_F(TypedValues, NumberGettersConvertScalarTexts) {
    // "12" and "012" both read as 12. GetInteger of 2.5 truncates to 2, while SetInteger of 2.5
    // writes 3.
    EXPECT_EQ(root->GetInteger("twelve"), 12);
    EXPECT_EQ(root->GetInteger("i"), 12);
    EXPECT_EQ(root->GetDouble("r"), 2.5);
    EXPECT_EQ(root->GetReal("r"), 2.5);
    EXPECT_EQ(root->GetInteger("r"), 2);
    EXPECT_FALSE(doc->error);
}

struct IntegerTextCase {
    const char* name;
    const char* text;
    int32_t expected;
};

class IntegerTexts : public testing::TestWithParam<IntegerTextCase> {};

// Text is read as a number and clamped to the int32 range: fractions truncate, and text that is
// not a number gives 0.
TEST_P(IntegerTexts, NeverOverflow) {
    auto node = newNode();
    node->SetString("v", GetParam().text);
    EXPECT_EQ(node->GetInteger("v"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerTexts,
    testing::Values(IntegerTextCase{"Empty", "", 0}, IntegerTextCase{"Letters", "abc", 0},
                    IntegerTextCase{"Negative", "-7", -7}, IntegerTextCase{"Fraction", "3.9", 3},
                    IntegerTextCase{"Big", "99999999999", std::numeric_limits<int32_t>::max()},
                    IntegerTextCase{"Tiny", "-1e300", std::numeric_limits<int32_t>::min()},
                    IntegerTextCase{"Infinite", "1e999", std::numeric_limits<int32_t>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedValues, GetBoolean) {
    // Only boolean entries count. A string reading "true" is a mismatch and gives false, and a
    // dict gives false even with a default of true.
    EXPECT_FALSE(root->GetBoolean("b"));
    EXPECT_FALSE(doc->error);
    EXPECT_FALSE(root->GetBoolean("t"));
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: t is a string");
    EXPECT_FALSE(root->GetBoolean("dict", true));
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: dict is a dict");
    // A missing key stores its default, true when none is given.
    EXPECT_TRUE(root->GetBoolean("missing"));
    EXPECT_EQ(root->GetType("missing").str(), "boolean");
    EXPECT_EQ(root->values.Value("missing").str(), "true");
    EXPECT_FALSE(root->GetBoolean("missing2", false));
    EXPECT_EQ(root->values.Value("missing2").str(), "false");
}

TEST_F(TypedValues, GetDateReadsBothForms) {
    // The ISO form with Z and the SQL form both read as GMT dates with the same wall time.
    for (const char* key : {"d", "sqld"}) {
        const pf::Date date = root->GetDate(key);
        EXPECT_EQ(date.GMTOffset(), 0.0) << key;
        EXPECT_EQ(date.SQLDateTime().str(), "2012-06-08 16:00:00") << key;
    }
}

class DateClock : public testing::Test {
protected:
    // Resets the clock and zone hooks so a fixed time never leaks into later tests.
    ~DateClock() override {
        pf::Date::setClock(nullptr);
        pf::Date::setZone(nullptr);
    }
};

TEST_F(DateClock, GetDateIsNotMovedByTheCurrentDay) {
    // On the 31st of a month, fields set one by one would roll 8 June over into July.
    pf::Date::setClock([] { return pf::Date(2024, 1, 31, 12, 0, 0, 0.0).unixSeconds(); });
    auto doc = openBody({"<key>d</key>", "<date>2012-06-08T16:00:00Z</date>"});
    // Despite the fixed 31st-of-month clock, the date read is still 8 June.
    EXPECT_EQ(doc->root()->GetDate("d").SQLDateTime().str(), "2012-06-08 16:00:00");
}

TEST_F(DateClock, GetDateOfAMissingKeyStoresTheLocalTime) {
    // With a zone of +2 hours and a clock at 09:04:07 GMT, the stored default is the local
    // 11:04:07. The returned date carries offset 0 with that same wall time.
    pf::Date::setZone([](int64_t) { return 2.0; });
    pf::Date::setClock([] { return pf::Date(2012, 3, 5, 9, 4, 7, 0.0).unixSeconds(); });
    auto node = newNode();
    const pf::Date got = node->GetDate("when");
    EXPECT_EQ(node->GetType("when").str(), "date");
    EXPECT_EQ(node->values.Value("when").str(), "2012-03-05 11:04:07");
    EXPECT_EQ(got.GMTOffset(), 0.0);
    EXPECT_EQ(got.SQLDateTime().str(), "2012-03-05 11:04:07");
}

TEST_F(DateClock, GetDateOfAnUnreadableTextDoesNotFail) {
    pf::Date::setClock([] { return pf::Date(2020, 2, 2, 2, 2, 2, 0.0).unixSeconds(); });
    auto node = newNode();
    // Each text must be read without crashing or failing, whatever it holds.
    for (const char* text : {"", "2012-06-08", "garbage", "9999-99-99 99:99:99"}) {
        node->SetString("x", text);
        (void)node->GetDate("x");
    }
    node->SetString("x", "2012-06-08");
    // A date without a time reads as midnight.
    EXPECT_EQ(node->GetDate("x").SQLDateTime().str(), "2012-06-08 00:00:00");
}

TEST_F(TypedValues, SettersKeepTheTypeOfAnEntry) {
    // SetInteger on a string entry is refused, and both type and text stay as they were.
    root->SetInteger("s", 3);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: s is a string");
    EXPECT_EQ(root->GetType("s").str(), "string");
    EXPECT_EQ(root->values.Value("s").str(), "O&apos;Neill &amp;lt; &AMP; &#39;");

    root->SetString("dict", "x");
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: dict is a dict");
    EXPECT_EQ(root->GetType("dict").str(), "dict");

    // A setter that stores clears the error left by the refused one.
    root->SetString("new", "v");
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(root->GetType("new").str(), "string");

    // The type check ignores case, so the upper-case String entry accepts SetString and is then
    // reported as string.
    root->SetString("String", "replaced");
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(root->GetType("String").str(), "string");
    EXPECT_EQ(root->GetString("String").str(), "replaced");
}

TEST_F(TypedValues, RealSettersShareTheirType) {
    // SetReal and SetDouble share the real type, so mixing them on one key is no error.
    root->SetReal("x", 1.0);
    root->SetReal("x", 2.25);
    EXPECT_EQ(root->GetType("x").str(), "real");
    root->SetDouble("x", 4.5);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(root->GetDouble("x"), 4.5);
}

TEST_F(TypedValues, SetDataReplacesAnyEntry) {
    // SetData works even with an error left behind and replaces a string, an integer or a dict
    // entry alike.
    root->SetInteger("s", 1);  // leaves an error behind
    root->SetData("i", "AAAA");
    EXPECT_EQ(root->GetType("i").str(), "data");
    EXPECT_EQ(root->GetData("i").str(), "AAAA");
    root->SetData("dict", "BBBB");
    EXPECT_EQ(root->GetType("dict").str(), "data");
    EXPECT_EQ(plistTestAccess::childSlots(*root), 1);
}

TEST_F(TypedValues, StoringSetterClearsAndRefusingSetterRecords) {
    // The refused setter leaves an error, and the next storing setter clears both the flag and the
    // message.
    root->SetInteger("s", 1);
    ASSERT_TRUE(doc->error);
    root->SetBoolean("flag", false);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "");
    EXPECT_EQ(root->values.Value("flag").str(), "false");
    root->SetBoolean("s", true);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: s is a string");
}

TEST_F(TypedValues, SettersClearTheSearchFlag) {
    // Setting a key resets its searched flag.
    root->searched.setValue("new", true);
    root->SetString("new", "v");
    EXPECT_FALSE(root->searched.Value("new"));
    root->SetDate("when", pf::Date(2012, 3, 5, 9, 4, 0, 1.0));
    EXPECT_FALSE(root->searched.Value("when"));
    // The stored text is the date's own wall time; its offset of 1 is not applied.
    EXPECT_EQ(root->values.Value("when").str(), "2012-03-05 09:04:00");
}

struct NumberTextCase {
    const char* name;
    double value;
    const char* integerText;
    const char* realText;
};

class NumberTexts : public testing::TestWithParam<NumberTextCase> {};

// SetInteger rounds halves away from zero: 2.5 gives 3 and -2.25 gives -2. SetDouble writes one
// decimal: -2.25 gives -2.3 and 0.04 gives 0.0. Each getter must read back what its setter wrote.
TEST_P(NumberTexts, SettersWriteTextsTheGettersReadBack) {
    const NumberTextCase& c = GetParam();
    auto node = newNode();
    node->SetInteger("i", c.value);
    node->SetDouble("r", c.value);
    EXPECT_EQ(node->values.Value("i").str(), c.integerText);
    EXPECT_EQ(node->values.Value("r").str(), c.realText);
    EXPECT_EQ(node->GetInteger("i"), pf::Val(c.integerText));
    EXPECT_DOUBLE_EQ(node->GetDouble("r"), pf::Val(c.realText));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTexts,
    testing::Values(NumberTextCase{"Zero", 0, "0", "0.0"}, NumberTextCase{"Seven", 7, "7", "7.0"},
                    NumberTextCase{"MinusSeven", -7, "-7", "-7.0"},
                    NumberTextCase{"Width", 640, "640", "640.0"},
                    NumberTextCase{"Half", 2.5, "3", "2.5"},
                    NumberTextCase{"NegativeQuarter", -2.25, "-2", "-2.3"},
                    NumberTextCase{"Small", 0.04, "0", "0.0"},
                    NumberTextCase{"Million", 1234567, "1234567", "1234567.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedValuesHelpers, MakeTwo) {
    auto node = newNode();
    // Single digits get a leading zero, so 5 gives 05, while 123 is kept as three digits.
    EXPECT_EQ(plistTestAccess::MakeTwo(*node, 5).str(), "05");
    EXPECT_EQ(plistTestAccess::MakeTwo(*node, 0).str(), "00");
    EXPECT_EQ(plistTestAccess::MakeTwo(*node, 31).str(), "31");
    EXPECT_EQ(plistTestAccess::MakeTwo(*node, 123).str(), "123");
    EXPECT_EQ(plistTestAccess::MakeTwo(*node, -3).str(), "0-3");
}

TEST(TypedValuesHelpers, CheckTypeAndTypeOK) {
    auto doc = openBody({"<key>s</key>", "<string>x</string>", "<key>a</key>", "<array/>"});
    auto root = doc->root();
    // CheckType returns 1 for a match, with case ignored, 2 for a missing key, and 0 for a
    // mismatch, which also sets the message.
    EXPECT_EQ(plistTestAccess::CheckType(*root, "s", "STRING"), 1);
    EXPECT_EQ(plistTestAccess::CheckType(*root, "none", "string"), 2);
    EXPECT_EQ(plistTestAccess::CheckType(*root, "s", "integer"), 0);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: s is a string");
    // TypeOK is true for a scalar without clearing an earlier message, and false for an array,
    // which gets the Illegal Type message.
    EXPECT_TRUE(plistTestAccess::TypeOK(*root, "s"));
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: s is a string");  // not cleared
    EXPECT_FALSE(plistTestAccess::TypeOK(*root, "a"));
    EXPECT_EQ(doc->errorMessage.str(), "Illegal Type: a is a array");
}

}  // namespace
