/*
 * Tests pf::Dictionary, StringDictionary and Variant. Dictionaries keep keys in insertion order,
 * match text keys regardless of case and number keys by value. Variants convert between kinds and
 * define an equality whose hash agrees, which hashed lookup relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Dictionary.h"
#include "platform/core/Variant.h"

using namespace pf;

namespace {
// Reads the keys through Key(i), so order can be compared as a vector of texts.
std::vector<std::string> keysOf(const Dictionary& d) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < d.Count(); ++i)
        out.push_back(d.Key(i).StringValue().str());
    return out;
}
// An empty Object subclass; only its identity is used.
class Thing : public Object {};
}  // namespace

TEST(Dictionary, KeepsInsertionOrderThroughReplaceAndRemove) {
    Dictionary d;
    d.setValue("EN", 1);
    d.setValue("DE", 2);
    d.setValue("FR", 3);
    d.setValue("en", 10);  // replaces in place, keeps the first spelling
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"EN", "DE", "FR"}));
    EXPECT_EQ(d.Value("En").IntegerValue(), 10);
    // Remove is true only while the key is present, so the second call reports false.
    EXPECT_TRUE(d.Remove("de"));
    EXPECT_FALSE(d.Remove("de"));
    d.setValue("IT", 4);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"EN", "FR", "IT"}));
    // After the removal the later entries close the gap: FR moves from index 2 to 1.
    EXPECT_EQ(d.ValueAt(1).IntegerValue(), 3);
    EXPECT_EQ(d.Value("it").IntegerValue(), 4);  // index still right after the gap closed
    EXPECT_THROW(d.Value("DE"), KeyNotFoundException);
    // With three entries, 3 and -1 are both out of range.
    EXPECT_THROW(d.Key(3), OutOfBoundsException);
    EXPECT_THROW(d.Key(-1), OutOfBoundsException);
    // Lookup gives the default for a missing key where Value throws.
    EXPECT_EQ(d.Lookup("xx", "none").StringValue().str(), "none");
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
}

// Small maps are searched in order, larger ones through a hash index: both must answer alike,
// also across the change and after removals.
TEST(Dictionary, LargeMapsKeepOrderAndCaseThroughRemovals) {
    StringDictionary d;
    std::vector<std::string> expected;
    // Twenty keys cross from ordered search to the hash index; each key is checked in upper case
    // right after insertion, so lookups run on both sides of the change.
    for (int i = 0; i < 20; ++i) {
        const std::string key = "Key" + std::to_string(i);
        d.setValue(String(key), String(std::to_string(i)));
        expected.push_back(key);
        EXPECT_EQ(d.Value(String("KEY" + std::to_string(i))).str(), std::to_string(i));
    }
    d.setValue("kEY3", "three");  // replaces in place
    EXPECT_TRUE(d.Remove("key0"));
    EXPECT_TRUE(d.Remove("KEY10"));
    // Index 10 is erased before index 0 so that 10 still names Key10.
    expected.erase(expected.begin() + 10);
    expected.erase(expected.begin());
    std::vector<std::string> keys;
    for (int32_t i = 0; i < d.Count(); ++i)
        keys.push_back(d.Key(i).str());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(d.Value("key3").str(), "three");
    EXPECT_EQ(d.Value("key19").str(), "19");
    EXPECT_FALSE(d.HasKey("key10"));
    // A key added back after removal goes to the end with its new spelling.
    d.setValue("key10", "back");
    EXPECT_EQ(d.Key(d.Count() - 1).str(), "key10");
    EXPECT_EQ(d.Value("KEY10").str(), "back");
}

TEST(Dictionary, NumberAndTextKeysDiffer) {
    Dictionary d;
    // Integer 1, text "1" and integer 0 stay three separate keys.
    d.setValue(int32_t{1}, "int one");
    d.setValue("1", "text one");
    d.setValue(int32_t{0}, "int zero");
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Value(int32_t{1}).StringValue().str(), "int one");
    EXPECT_EQ(d.Value(1.0).StringValue().str(), "int one");  // numbers by value
    EXPECT_EQ(d.Value(int64_t{1}).StringValue().str(), "int one");
    EXPECT_EQ(d.Value("1").StringValue().str(), "text one");
    // Neither text "0" nor true matches a number key.
    EXPECT_FALSE(d.HasKey("0"));
    EXPECT_FALSE(d.HasKey(true));
}

TEST(Dictionary, StringDictionaryIgnoresCase) {
    StringDictionary d;
    d.setValue("Standing", "a");
    d.setValue("STANDING", "b");
    // Case folding reaches beyond ASCII: the accented Greek capitals match their lower-case form.
    d.setValue("ΟΜΆΔΑ", "c");
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Key(0).str(), "Standing");
    EXPECT_EQ(d.Value("standing").str(), "b");
    EXPECT_EQ(d.Value("ομάδα").str(), "c");
}

TEST(Variant, Conversions) {
    struct Case {
        Variant v;
        int32_t asInt;
        double asDouble;
        const char* asText;
        bool asBool;
    };
    // IntegerValue clamps large values to 2147483647 and truncates fractions toward zero (2.75 and
    // -2.75 give 2 and -2); NaN gives 0; text yields its leading number, so "12abc" is 12 and
    // "TRUE" is 0 though true as a Boolean; a colour is false as a Boolean.
    const Case cases[] = {
        {Variant(), 0, 0, "", false},
        {Variant(true), 1, 1, "True", true},
        {Variant(false), 0, 0, "False", false},
        {Variant(int32_t{-7}), -7, -7, "-7", true},
        {Variant(int64_t{1} << 40), 2147483647, 1099511627776.0, "1099511627776", true},
        {Variant(2.75), 2, 2.75, "2.75", true},
        {Variant(-2.75), -2, -2.75, "-2.75", true},
        {Variant(1e20), 2147483647, 1e20, "1e+20", true},
        {Variant(NAN), 0, NAN, "NaN", true},
        {Variant("12abc"), 12, 12, "12abc", true},
        {Variant(""), 0, 0, "", false},
        {Variant("TRUE"), 0, 0, "TRUE", true},
        {Variant(Color(0xFF0000)), 0xFF0000, 0xFF0000, "&h00FF0000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asText);
        EXPECT_EQ(c.v.IntegerValue(), c.asInt);
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.v.DoubleValue()));
        } else {
            EXPECT_EQ(c.v.DoubleValue(), c.asDouble);
        }
        EXPECT_EQ(c.v.StringValue().str(), c.asText);
        EXPECT_EQ(c.v.BooleanValue(), c.asBool);
    }
    // IsNumeric allows surrounding spaces and exponents but rejects trailing letters, empty text,
    // a lone point and Booleans.
    EXPECT_TRUE(Variant(" 2 ").IsNumeric());
    EXPECT_TRUE(Variant("-1.5e3").IsNumeric());
    EXPECT_FALSE(Variant("2a").IsNumeric());
    EXPECT_FALSE(Variant("").IsNumeric());
    EXPECT_FALSE(Variant(".").IsNumeric());
    EXPECT_FALSE(Variant(true).IsNumeric());
    EXPECT_TRUE(Variant(3.5).IsNumeric());
    const Date d(2012, 6, 8, 16, 0, 0, 2.0);
    // A date prints its fields at its own offset, here 16:00 at +2.
    EXPECT_EQ(Variant(d).StringValue().str(), "2012-06-08 16:00:00");
    EXPECT_EQ(Variant(d).DateValue(), d);
    auto t = make<Thing>();
    EXPECT_EQ(Variant(t).objectAs<Thing>().get(), t.get());
    EXPECT_TRUE(Variant(5).ObjectValue().isNil());
    EXPECT_EQ(Variant(Color(0x00FF00)).ColorValue(), Color(0x00FF00));
}

TEST(Variant, EqualityAndHash) {
    auto a = make<Thing>();
    auto b = make<Thing>();
    struct Case {
        Variant x;
        Variant y;
        bool equal;
    };
    const Case cases[] = {
        {Variant(int32_t{1}), Variant(1.0), true},
        {Variant(int32_t{1}), Variant(int64_t{1}), true},
        {Variant(int64_t{(int64_t{1} << 53) + 1}), Variant(9007199254740992.0), false},
        {Variant(1.5), Variant(int32_t{1}), false},
        {Variant(int32_t{1}), Variant("1"), false},
        {Variant(true), Variant(int32_t{1}), false},
        {Variant("Abc"), Variant("aBC"), true},
        {Variant("Abc"), Variant("Abd"), false},
        {Variant(), Variant(), true},
        {Variant(), Variant(int32_t{0}), false},
        {Variant(), Variant(""), false},
        {Variant(a), Variant(a), true},
        {Variant(a), Variant(b), false},
        {Variant(Date(2012, 1, 1, 12, 0, 0, 2.0)), Variant(Date(2012, 1, 1, 10, 0, 0, 0.0)), true},
        {Variant(Color(1)), Variant(Color(1)), true},
        {Variant(Color(1)), Variant(int32_t{1}), false},
        {Variant(-0.0), Variant(int32_t{0}), true},
    };
    // Each pair is tested both ways, and equal pairs must hash alike: exact integer comparison
    // keeps 2^53+1 apart from 2^53, dates compare by instant, and -0.0 equals 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x.StringValue().str() + " / " + c.y.StringValue().str());
        EXPECT_EQ(c.x == c.y, c.equal);
        EXPECT_EQ(c.y == c.x, c.equal);
        if (c.equal) {
            EXPECT_EQ(c.x.hash(), c.y.hash());
        }
    }
}
