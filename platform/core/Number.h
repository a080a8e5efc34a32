#pragma once

#include <cstdint>

#include "platform/core/String.h"

// Numbers to and from text, always in the C locale (a "." decimal point, no grouping), whatever
// locale the process runs in.
namespace pf {

// The platform layer's lenient reading: leading spaces skipped, then the longest leading decimal
// number (sign, digits, point, exponent); "&h" followed by hex digits reads hexadecimal ("&hFF" is
// 255),
// "&o" octal and "&b" binary. No number gives 0. Never fails.
double Val(const String& s);

// The platform layer's number texts. Whole numbers have no decimals ("1234567", "-3"); others carry
// up to 7 significant digits without trailing zeros ("2.25", "0.1"); exponent form from 1e15 on or
// below 1e-5 in magnitude ("1e+20", "1.5e-06"). NaN and infinities give "NaN", "Inf", "-Inf".
String Str(double value);
String Str(int64_t value);
inline String Str(int32_t value) {
    return Str(static_cast<int64_t>(value));
}

// The platform layer's Format with a pattern: "#" optional digit, "0" forced digit, "." decimal
// point,
// "," grouping, "-" sign only when negative, "+" sign always, "\" escapes the next character, any
// other character is copied. Rounds half away from zero to the pattern's decimals. A pattern
// without "#"/"0" before the point still prints the whole part of a number whose magnitude is 1 or
// more; "#.#" of 2.0 gives "2.", of 0.25 gives ".3", of 0 gives ".".
String Format(double value, const String& pattern);

// Double to Int32 toward zero, saturating at the Int32 limits; NaN gives 0. Never undefined.
int32_t toInt32(double value);
// Int64 to Int32, saturating.
int32_t clampToInt32(int64_t value);

// Rounding helpers of the platform layer.
double Ceil(double value);
double Floor(double value);
double Round(double value);  // half away from zero

// Hexadecimal text of an integer, upper case, no prefix ("FF").
String Hex(uint32_t value);

}  // namespace pf
