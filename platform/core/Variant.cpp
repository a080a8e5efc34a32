/*
 * Implements Variant's conversions, equality and hash over a std::variant. type() reads the
 * variant's index as the Type, so the enumerators must keep the same order as the alternatives.
 * Each conversion switches on type(), and several fall back to DoubleValue, so a text reaches an
 * integer through Val and then a saturating conversion. Equality and hash are kept in step:
 * numbers compare by value whether stored as Int32, Int64 or Double, and a whole double hashes as
 * the integer it equals.
 */
#include "platform/core/Variant.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Number.h"
#include "platform/core/Text.h"

namespace pf {

namespace {

// A text that reads wholly as one decimal number, blanks around allowed.
bool readsAsNumber(const std::string& s) {
    // Only blank and tab count as blanks.
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto blank = [&](std::size_t k) { return s[k] == ' ' || s[k] == '\t'; };
    while (i < n && blank(i))
        ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    // This check comes after the fraction, so "." and "+" fail while ".5" and "5." pass.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i, ++exp;
        // An exponent needs at least one digit: "1e" and "1e+" fail.
        if (exp == 0) return false;
    }
    while (i < n && blank(i))
        ++i;
    // The text must be used up entirely: "1.5x" fails, " 2 " passes.
    return i == n;
}

int64_t toInt64(double v) {
    if (std::isnan(v)) return 0;
    // The literal rounds to 2^63 as a double, so every value from 2^63 up saturates. Casting an
    // out-of-range double is undefined, hence these checks. Values in range are truncated toward
    // zero: -2.7 gives -2.
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// A double that is a whole number within the Int64 range, as that integer.
bool wholeInt64(double d, int64_t& out) {
    // The negated test also rejects NaN. For example, 3.0 gives 3, while 3.5 and 1e19 give false.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
        return false;
    out = static_cast<int64_t>(d);
    return true;
}

std::size_t mixHash(std::size_t seed, std::size_t v) {
    // Each type passes its own seed, so equal raw values of different kinds, such as true and 1,
    // usually hash apart.
    return seed ^ (v + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

bool Variant::isNumber() const {
    const Type t = type();
    return t == Type::Int32 || t == Type::Int64 || t == Type::Double;
}

bool Variant::IsNumeric() const {
    if (isNumber()) return true;
    // Apart from numbers, only a text can be numeric. Booleans, dates and colours are not, even
    // though DoubleValue gives them numbers.
    if (const auto* s = std::get_if<String>(&v_)) return readsAsNumber(s->str());
    return false;
}

bool Variant::BooleanValue() const {
    switch (type()) {
        case Type::Boolean:
            return std::get<bool>(v_);
        case Type::Int32:
            return std::get<int32_t>(v_) != 0;
        case Type::Int64:
            return std::get<int64_t>(v_) != 0;
        case Type::Double:
            return std::get<double>(v_) != 0;
        case Type::String: {
            const String& s = std::get<String>(v_);
            // Any other text is true only when Val gives a non-zero number, e.g. "2".
            return s == "true" || Val(s) != 0;
        }
        case Type::Object:
            return !std::get<Ref<Object>>(v_).isNil();
        default:
            return false;
    }
}

int32_t Variant::IntegerValue() const {
    switch (type()) {
        case Type::Int64:
            // Int64 is clamped directly instead of through a double, so no precision is lost.
            return clampToInt32(std::get<int64_t>(v_));
        case Type::Int32:
            return std::get<int32_t>(v_);
        default:
            // Everything else goes through DoubleValue: Boolean gives 1/0, a text its Val, a date
            // its TotalSeconds, nil and objects 0.
            return toInt32(DoubleValue());
    }
}

int64_t Variant::Int64Value() const {
    switch (type()) {
        case Type::Int64:
            return std::get<int64_t>(v_);
        case Type::Int32:
            return std::get<int32_t>(v_);
        default:
            return toInt64(DoubleValue());
    }
}

double Variant::DoubleValue() const {
    switch (type()) {
        case Type::Boolean:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::Int32:
            return std::get<int32_t>(v_);
        case Type::Int64:
            // Values beyond 2^53 in magnitude may round.
            return static_cast<double>(std::get<int64_t>(v_));
        case Type::Double:
            return std::get<double>(v_);
        case Type::String:
            return Val(std::get<String>(v_));
        case Type::Date:
            return std::get<Date>(v_).TotalSeconds();
        case Type::Color:
            return std::get<Color>(v_).value();
        default:
            return 0.0;
    }
}

String Variant::StringValue() const {
    switch (type()) {
        case Type::Boolean:
            return std::get<bool>(v_) ? "True" : "False";
        case Type::Int32:
            return Str(std::get<int32_t>(v_));
        case Type::Int64:
            return Str(std::get<int64_t>(v_));
        case Type::Double:
            return Str(std::get<double>(v_));
        case Type::String:
            return std::get<String>(v_);
        case Type::Date:
            return std::get<Date>(v_).SQLDateTime();
        case Type::Color: {
            const String hex = Hex(std::get<Color>(v_).value());
            // The hex digits are padded with zeros to eight.
            return "&h" + String(std::string(8 - hex.byteSize(), '0')) + hex;
        }
        default:
            return String();
    }
}

Date Variant::DateValue() const {
    if (const auto* d = std::get_if<Date>(&v_)) return *d;
    return Date::now();
}

Color Variant::ColorValue() const {
    switch (type()) {
        case Type::Color:
            return std::get<Color>(v_);
        case Type::Int32:
        case Type::Int64:
        case Type::Double:
            // Numbers are converted with Int64Value and then taken modulo 2^32: 255.9 gives 255,
            // and -1 gives 0xFFFFFFFF. A text gives the default Color.
            return Color(static_cast<uint32_t>(Int64Value()));
        default:
            return Color();
    }
}

Ref<Object> Variant::ObjectValue() const {
    if (const auto* o = std::get_if<Ref<Object>>(&v_)) return *o;
    return Ref<Object>();
}

bool operator==(const Variant& a, const Variant& b) {
    using T = Variant::Type;
    // Mixed pairs avoid converting the integer to double: Int64 2^53+1 against Double 2^53 would
    // round equal, but here 2^53 ≠ 2^53+1. A Double 1.5 never equals an integer.
    if (a.isNumber() && b.isNumber()) {
        const bool ad = a.type() == T::Double;
        const bool bd = b.type() == T::Double;
        if (ad && bd) return std::get<double>(a.v_) == std::get<double>(b.v_);
        if (!ad && !bd) return a.Int64Value() == b.Int64Value();
        int64_t whole;
        const double d = ad ? std::get<double>(a.v_) : std::get<double>(b.v_);
        return wholeInt64(d, whole) && whole == (ad ? b.Int64Value() : a.Int64Value());
    }
    // Past the numbers, differing types never match, so Int32 1 differs from both "1" and true.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case T::Nil:
            return true;
        case T::Boolean:
            return std::get<bool>(a.v_) == std::get<bool>(b.v_);
        case T::String:
            return std::get<String>(a.v_) == std::get<String>(b.v_);
        case T::Date:
            return std::get<Date>(a.v_) == std::get<Date>(b.v_);
        case T::Color:
            return std::get<Color>(a.v_) == std::get<Color>(b.v_);
        case T::Object:
            return std::get<Ref<Object>>(a.v_) == std::get<Ref<Object>>(b.v_);
        default:
            return false;
    }
}

std::size_t Variant::hash() const {
    switch (type()) {
        case Type::Nil:
            return 0x5bd1e995;
        case Type::Boolean:
            return mixHash(1, std::get<bool>(v_));
        case Type::Int32:
        case Type::Int64:
            // Int32 and Int64 both hash as int64, so equal values match.
            return mixHash(2, std::hash<int64_t>()(Int64Value()));
        case Type::Double: {
            const double d = std::get<double>(v_);
            int64_t whole;
            // Whole doubles use seed 2 and the int64 hash, so 1.0 hashes like Int32 1, as
            // operator== requires. Other doubles use seed 3.
            if (wholeInt64(d, whole)) return mixHash(2, std::hash<int64_t>()(whole));
            return mixHash(3, std::hash<double>()(d));
        }
        case Type::String:
            // The case-ignoring hash keeps texts that compare equal hashing alike.
            return mixHash(4, StringHashNoCase()(std::get<String>(v_)));
        case Type::Date:
            return mixHash(5, std::hash<int64_t>()(std::get<Date>(v_).unixSeconds()));
        case Type::Color:
            return mixHash(6, std::get<Color>(v_).value());
        case Type::Object:
            // Hashes the address, in step with comparing objects by identity.
            return mixHash(7, std::hash<const void*>()(std::get<Ref<Object>>(v_).get()));
    }
    return 0;
}

}  // namespace pf
