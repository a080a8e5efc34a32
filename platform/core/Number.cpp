#include "platform/core/Number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace pf {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

double readRadix(const char* p, const char* end, int radix) {
    uint64_t v = 0;
    bool overflow = false;
    for (; p < end; ++p) {
        const int d = digitValue(*p);
        if (d >= radix) break;
        if (v > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(d)) /
                    static_cast<uint64_t>(radix)) {
            overflow = true;
        }
        v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
    }
    return overflow ? static_cast<double>(std::numeric_limits<uint64_t>::max())
                    : static_cast<double>(v);
}

// Length of the leading decimal number at p (sign, digits, point, exponent); 0 when none.
std::size_t scanDecimal(const char* p, const char* end) {
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char* digits = q;
    while (q < end && isDigit(*q))
        ++q;
    bool any = q > digits;
    if (q < end && *q == '.') {
        const char* frac = q + 1;
        const char* r = frac;
        while (r < end && isDigit(*r))
            ++r;
        if (any || r > frac) {
            any = true;
            q = r;
        }
    }
    if (!any) return 0;
    if (q < end && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r < end && (*r == '+' || *r == '-')) ++r;
        const char* expDigits = r;
        while (r < end && isDigit(*r))
            ++r;
        if (r > expDigits) q = r;
    }
    return static_cast<std::size_t>(q - p);
}

// Reads a scanned decimal number (as scanDecimal accepted it) in the C locale.
double parseDecimal(const char* p, std::size_t n) {
    const char* end = p + n;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    double v = 0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero: decide by the exponent's sign.
        const char* e = p;
        while (e < end && *e != 'e' && *e != 'E')
            ++e;
        const bool tiny = e < end && e + 1 < end && e[1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc()) {
        v = 0;
    }
    return negative ? -v : v;
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Inf" : "Inf";
}

// Shortest round-trip decimal digits of |v| (v finite, non-zero) and the power of ten of the
// first digit: v = 0.d1d2d3... * 10^(exp10 + 1).
void decimalDigits(double v, std::string& digits, int& exp10) {
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i) {
        if (isDigit(s[i])) digits += s[i];
    }
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
}

// Rounds decimal digits (value 0.d1d2... * 10^(exp10+1)) half away from zero so that `decimals`
// digits stay after the point. Returns the whole-part digits and the fraction digits.
void roundDigits(const std::string& digits, int exp10, int decimals, std::string& whole,
                 std::string& frac) {
    // Place the digits on a fixed grid: whole part has exp10+1 digits (at least one).
    const int wholeLen = exp10 + 1;
    std::string all;  // digits of whole part followed by `decimals` fraction digits
    const int total = std::max(wholeLen, 0) + decimals;
    all.reserve(static_cast<std::size_t>(std::max(total, 0)) + 1);
    // Digit at grid position k (0 = first whole digit, or first fraction digit when wholeLen<=0).
    auto digitAt = [&](int k) -> char {
        // Index into `digits` of grid position k.
        const int idx = wholeLen > 0 ? k : k + wholeLen;  // leading zeros of a fraction
        if (idx < 0 || idx >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(idx)];
    };
    for (int k = 0; k < total; ++k)
        all += digitAt(k);
    const char next = digitAt(total);
    if (next >= '5') {
        int i = total - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
            all[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
            ++all[static_cast<std::size_t>(i)];
        else
            all.insert(all.begin(), '1');
    }
    const std::size_t fracStart = all.size() - static_cast<std::size_t>(decimals);
    whole = all.substr(0, fracStart);
    frac = all.substr(fracStart);
    const std::size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
}

}  // namespace

double Val(const String& s) {
    const char* p = s.str().data();
    const char* end = p + s.byteSize();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (end - p >= 2 && *p == '&') {
        const char k = static_cast<char>(p[1] | 0x20);
        if (k == 'h') return readRadix(p + 2, end, 16);
        if (k == 'o') return readRadix(p + 2, end, 8);
        if (k == 'b') return readRadix(p + 2, end, 2);
        return 0;
    }
    const std::size_t n = scanDecimal(p, end);
    return n == 0 ? 0.0 : parseDecimal(p, n);
}

String Str(int64_t value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return String(buf, static_cast<std::size_t>(r.ptr - buf));
}

String Str(double value) {
    if (!std::isfinite(value)) return String(nonFinite(value));
    if (value == 0) return String("0");
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return Str(static_cast<int64_t>(value));
    }
    // Seven significant digits.
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6);
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (isDigit(s[i])) digits += s[i];
    }
    int exp10 = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (value < 0) out += '-';
    if (exp10 >= 15 || exp10 < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exp10 < 0 ? "e-" : "e+";
        const int a = std::abs(exp10);
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (exp10 < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exp10 - 1), '0');
        out += digits;
    } else {
        const auto wholeLen = static_cast<std::size_t>(exp10 + 1);
        if (digits.size() <= wholeLen) {
            out += digits;
            out.append(wholeLen - digits.size(), '0');
        } else {
            out.append(digits, 0, wholeLen);
            out += '.';
            out.append(digits, wholeLen);
        }
    }
    return String(std::move(out));
}

namespace {

// Where the number stands in a Format pattern: the first run of "#", "0", "," and "." (an escaped
// character ends it); npos for a pattern without one.
struct NumberSection {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
};

NumberSection numberSectionOf(const std::string& pat) {
    NumberSection section;
    for (std::size_t i = 0; i < pat.size(); ++i) {
        const char c = pat[i];
        if (c == '\\') {
            if (section.begin != std::string::npos) break;
            ++i;
            continue;
        }
        const bool numChar = c == '#' || c == '0' || c == ',' || c == '.';
        if (numChar && section.begin == std::string::npos) section.begin = i;
        if (!numChar && section.begin != std::string::npos) {
            section.end = i;
            break;
        }
    }
    if (section.begin != std::string::npos && section.end == std::string::npos)
        section.end = pat.size();
    return section;
}

// What the number section asks for: forced whole and fraction digits, the most fraction digits,
// thousands grouping and a decimal point.
struct NumberShape {
    int minWhole = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
    bool point = false;
};

NumberShape numberShapeOf(const std::string& pat, const NumberSection& section) {
    NumberShape shape;
    if (section.begin == std::string::npos) return shape;
    for (std::size_t i = section.begin; i < section.end; ++i) {
        const char c = pat[i];
        if (c == '.') {
            if (shape.point) continue;
            shape.point = true;
        } else if (c == ',') {
            if (!shape.point) shape.grouping = true;
        } else if (shape.point) {
            ++shape.maxFrac;
            if (c == '0') shape.minFrac = shape.maxFrac;
        } else if (c == '0') {
            ++shape.minWhole;
        }
    }
    return shape;
}

// "1234567" as "1,234,567".
std::string groupedThousands(const std::string& whole) {
    if (whole.size() <= 3) return whole;
    std::string g;
    const std::size_t lead = whole.size() % 3;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && i >= lead && (i - lead) % 3 == 0) g += ',';
        g += whole[i];
    }
    return g;
}

// The number's text in the shape; negative tells whether a sign is due (not for a value that
// rounds to zero).
std::string numberText(double value, const NumberShape& shape, bool& negative) {
    std::string whole;
    std::string frac;
    if (value != 0) {
        std::string digits;
        int exp10 = 0;
        decimalDigits(value, digits, exp10);
        roundDigits(digits, exp10, shape.maxFrac, whole, frac);
    } else {
        frac.assign(static_cast<std::size_t>(shape.maxFrac), '0');
    }
    while (static_cast<int>(frac.size()) > shape.minFrac && !frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    negative = value < 0 && (!whole.empty() || frac.find_first_not_of('0') != std::string::npos);
    if (static_cast<int>(whole.size()) < shape.minWhole) {
        whole.insert(0, static_cast<std::size_t>(shape.minWhole) - whole.size(), '0');
    }
    if (shape.grouping) whole = groupedThousands(whole);
    std::string number = whole;
    if (shape.point) {
        number += '.';
        number += frac;
    }
    return number;
}

}  // namespace

String Format(double value, const String& pattern) {
    if (!std::isfinite(value)) return String(nonFinite(value));
    const std::string& pat = pattern.str();
    const NumberSection section = numberSectionOf(pat);
    bool negative = false;
    const std::string number = numberText(value, numberShapeOf(pat, section), negative);

    // The pattern with the number in its section; a backslash writes the next character as it is,
    // "-" the sign of a negative number, "+" either sign.
    std::string out;
    for (std::size_t i = 0; i < pat.size(); ++i) {
        if (i == section.begin) {
            out += number;
            i = section.end - 1;
            continue;
        }
        const char c = pat[i];
        if (c == '\\') {
            if (i + 1 < pat.size()) out += pat[++i];
        } else if (c == '-') {
            if (negative) out += '-';
        } else if (c == '+') {
            out += negative ? '-' : '+';
        } else {
            out += c;
        }
    }
    return String(std::move(out));
}

int32_t toInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t clampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double Ceil(double value) {
    return std::ceil(value);
}
double Floor(double value) {
    return std::floor(value);
}
double Round(double value) {
    return std::round(value);
}

String Hex(uint32_t value) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::string out(buf, static_cast<std::size_t>(r.ptr - buf));
    for (char& c : out) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    }
    return String(std::move(out));
}

}  // namespace pf
