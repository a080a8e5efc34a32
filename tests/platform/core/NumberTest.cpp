/*
 * Table-driven checks of the number helpers: Val reads the leading number of a text, Str writes a
 * value in the framework's short form, Format applies a picture pattern, and the conversion and
 * rounding helpers saturate instead of overflowing. Each failing row streams its input into the
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Number.h"

using namespace pf;

TEST(Number, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Val skips leading blanks and tabs and takes &h, &o and &b in either case. An exponent
    // without digits is ignored ("1e+" gives 1), and 0 comes back when no number leads, as in "-
    // 3" where a blank follows the sign. Exponents out of range give infinity or 0.
    const Case cases[] = {
        {"12abc", 12},
        {"&hFF", 255},
        {"&HfF", 255},
        {"&o17", 15},
        {"&b101", 5},
        {"", 0},
        {"-3.5", -3.5},
        {"1e20", 1e20},
        {" 7", 7},
        {"\t+2.", 2},
        {".5x", 0.5},
        {"1e", 1},
        {"1e+", 1},
        {"-", 0},
        {"abc", 0},
        {"- 3", 0},
        {"2.25e-2", 0.0225},
        {"&h", 0},
        {"&x12", 0},
        {"007", 7},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"1e-999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Number, StrWritesTheFrameworkForm) {
    struct Case {
        double value;
        const char* expected;
    };
    // Seven significant digits are kept: 1/3 gives "0.3333333" and 9999999.5 rounds to "10000000".
    // Whole numbers of up to fifteen digits still come out in full, while 1e15 switches to
    // exponent form. Negative zero writes "0".
    const Case cases[] = {
        {1234567, "1234567"},
        {2.25, "2.25"},
        {-3, "-3"},
        {1e20, "1e+20"},
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333"},
        {2.5e-6, "2.5e-06"},
        {0.00001, "0.00001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},
        {-1234.5678, "-1234.568"},
        {9999999.5, "10000000"},
        {NAN, "NaN"},
        {-INFINITY, "-Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value).str(), c.expected) << c.value;
    EXPECT_EQ(Str(int64_t{-9223372036854775807 - 1}).str(), "-9223372036854775808");
    EXPECT_EQ(Str(int32_t{42}).str(), "42");
}

TEST(Number, FormatPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // Halves round away from zero, so 2.5 and -2.5 under "-#" give 3 and -3. Without a sign in the
    // pattern the minus is dropped, and zero under "-#" gives an empty text. 2.675 is stored just
    // below itself in binary, yet must give "2.68".
    const Case cases[] = {
        {42, "-#", "42"},
        {-42, "-#", "-42"},
        {0, "-#", ""},
        {2.5, "-#", "3"},
        {-2.5, "-#", "-3"},
        {1e10, "-#", "10000000000"},
        {2.25, "#.#", "2.3"},
        {2.0, "#.#", "2."},
        {0.25, "#.#", ".3"},
        {0, "#.#", "."},
        {-1.04, "#.#", "1."},
        {-1.04, "-#.#", "-1."},
        {-0.04, "-#.#", "."},
        {12.75, "#.#", "12.8"},
        {0.05, "#.#", ".1"},
        {5, "00", "05"},
        {0, "00", "00"},
        {123, "00", "123"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0, "#,##0.00", "0.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"},
        {7, "+#", "+7"},
        {-7, "+#", "-7"},
        {3, "\\##", "#3"},
        {50, "# %", "50 %"},
        {2.675, "0.00", "2.68"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern).str(), c.expected) << c.value << " " << c.pattern;
    }
}

// toInt32 truncates toward zero (-2.9 gives -2), pins values past either end to the int32 limits,
// and maps NaN to 0.
TEST(Number, ConversionsNeverOverflow) {
    EXPECT_EQ(toInt32(1e20), 2147483647);
    EXPECT_EQ(toInt32(-1e20), -2147483647 - 1);
    EXPECT_EQ(toInt32(NAN), 0);
    EXPECT_EQ(toInt32(INFINITY), 2147483647);
    EXPECT_EQ(toInt32(-2.9), -2);
    EXPECT_EQ(toInt32(2147483646.7), 2147483646);
    EXPECT_EQ(clampToInt32(int64_t{1} << 40), 2147483647);
    EXPECT_EQ(Round(-2.5), -3);
    EXPECT_EQ(Ceil(1.2), 2);
    EXPECT_EQ(Floor(-1.2), -2);
    EXPECT_EQ(Hex(255).str(), "FF");
    EXPECT_EQ(Hex(0).str(), "0");
}
