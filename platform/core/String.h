#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace pf {

// ASCII letters to lower case; every other byte as it is.
constexpr char lowerAscii(char c) {
    return static_cast<unsigned char>(c - 'A') < 26u ? static_cast<char>(c + 32) : c;
}

// Equality of two byte texts with ASCII letters ignoring case; every other byte matches exactly.
inline bool equalsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// An immutable-by-value text, held as UTF-8. Equality and ordering ignore letter case (Unicode
// simple case folding; ASCII takes a fast path). Use
// equalsExact() where case matters. Positions in the free text functions (Text.h) count
// characters (Unicode code points), 1-based.
class String {
public:
    String() = default;
    String(const char* s) : s_(s ? s : "") {}
    String(std::string s) : s_(std::move(s)) {}
    String(std::string_view s) : s_(s) {}
    String(const char* s, std::size_t n) : s_(s, n) {}

    // The UTF-8 bytes.
    const std::string& str() const { return s_; }
    std::string& mutableStr() { return s_; }
    const char* c_str() const { return s_.c_str(); }
    std::string_view view() const { return s_; }
    std::size_t byteSize() const { return s_.size(); }
    bool isEmpty() const { return s_.empty(); }
    // True when every byte is below 0x80.
    bool isAscii() const;

    bool equalsExact(const String& o) const { return s_ == o.s_; }
    // Case-insensitive three-way comparison: <0, 0, >0.
    int compareNoCase(const String& o) const { return compareNoCase(o.view()); }
    int compareNoCase(std::string_view o) const;
    // Equality ignoring case. Identical bytes and a different ASCII first letter are settled here.
    bool equalsNoCase(std::string_view o) const {
        const std::size_t n = s_.size();
        if (n == o.size() && (n == 0 || std::memcmp(s_.data(), o.data(), n) == 0)) return true;
        if (n != 0 && !o.empty()) {
            const auto a = static_cast<unsigned char>(s_[0]);
            const auto b = static_cast<unsigned char>(o[0]);
            if (a < 0x80 && b < 0x80 &&
                lowerAscii(static_cast<char>(a)) != lowerAscii(static_cast<char>(b)))
                return false;
        }
        return equalsNoCaseSlow(o);
    }

    String& operator+=(const String& o) {
        s_ += o.s_;
        return *this;
    }
    String& operator+=(std::string_view o) {
        s_ += o;
        return *this;
    }
    String& operator+=(char c) {
        s_ += c;
        return *this;
    }

    friend String operator+(String a, const String& b) { return a += b; }
    friend String operator+(String a, const char* b) { return a += std::string_view(b); }
    friend String operator+(const char* a, const String& b) { return String(a) += b; }

    friend bool operator==(const String& a, const String& b) { return a.equalsNoCase(b.view()); }
    friend bool operator==(const String& a, const char* b) {
        return a.equalsNoCase(std::string_view(b));
    }
    friend std::weak_ordering operator<=>(const String& a, const String& b) {
        const int c = a.compareNoCase(b);
        return c < 0 ? std::weak_ordering::less
                     : (c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
    }

    // The case-folded form used for hashing and case-insensitive lookup.
    std::string folded() const;

private:
    bool equalsNoCaseSlow(std::string_view o) const;
    std::string s_;
};

// Hash and equality that ignore case, for unordered containers keyed by String.
struct StringHashNoCase {
    std::size_t operator()(const String& s) const;
};
struct StringEqualNoCase {
    bool operator()(const String& a, const String& b) const { return a == b; }
};

// The platform's line end used by text output and by drawing ("\n").
inline const String& EndOfLine() {
    static const String eol("\n");
    return eol;
}

}  // namespace pf
