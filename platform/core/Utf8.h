#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// UTF-8 helpers shared by the text classes. An invalid byte decodes to one "escaped" code point
// (0xDC00 + byte, a lone surrogate that valid UTF-8 never yields), so every byte sequence has a
// definite character count and compares and hashes consistently.
namespace pf::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

inline bool isEscaped(char32_t cp) {
    return cp >= 0xDC80 && cp <= 0xDCFF;
}

// Decodes the character at p (p < end); returns its length in bytes (1..4).
inline std::size_t decode(const char* p, const char* end, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(*p);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    const auto n = static_cast<std::size_t>(end - p);
    auto cont = [&](std::size_t i) {
        return i < n && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80;
    };
    auto at = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(p[i]) & 0x3F);
    };
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
        cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | at(1);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
        const char32_t c = (static_cast<char32_t>(b0 & 0x0F) << 12) | (at(1) << 6) | at(2);
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
            cp = c;
            return 3;
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        const char32_t c =
            (static_cast<char32_t>(b0 & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            cp = c;
            return 4;
        }
    }
    cp = 0xDC00 + b0;
    return 1;
}

// Appends the UTF-8 form of a code point; escaped bytes are written back as the raw byte, and
// anything else that is not a character as U+FFFD.
inline void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (isEscaped(cp)) {
        out += static_cast<char>(cp - 0xDC00);
    } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        append(out, kReplacement);
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Unicode simple case folding of one code point (escaped bytes fold to themselves).
char32_t foldNonAscii(char32_t cp);
inline char32_t fold(char32_t cp) {
    if (cp < 0x80) return cp - U'A' < 26u ? cp + 32 : cp;
    return foldNonAscii(cp);
}

// True when every byte is below 0x80; eight bytes at a time.
inline bool isAscii(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull) return false;
        p += 8;
        n -= 8;
    }
    while (n--) {
        if (static_cast<unsigned char>(*p++) >= 0x80) return false;
    }
    return true;
}

// The number of characters (decode steps) of a text.
inline std::size_t length(std::string_view s) {
    if (isAscii(s)) return s.size();
    std::size_t count = 0;
    const char* p = s.data();
    const char* end = p + s.size();
    char32_t cp;
    while (p < end) {
        p += decode(p, end, cp);
        ++count;
    }
    return count;
}

// Byte offset of the character with 0-based index `chars` (the size when beyond the end).
inline std::size_t offsetOf(std::string_view s, std::size_t chars, bool ascii) {
    if (ascii) return chars < s.size() ? chars : s.size();
    const char* p = s.data();
    const char* end = p + s.size();
    char32_t cp;
    while (chars > 0 && p < end) {
        p += decode(p, end, cp);
        --chars;
    }
    return static_cast<std::size_t>(p - s.data());
}

// True when the text is valid UTF-8.
inline bool isValid(std::string_view s) {
    if (isAscii(s)) return true;
    const char* p = s.data();
    const char* end = p + s.size();
    char32_t cp;
    while (p < end) {
        p += decode(p, end, cp);
        if (isEscaped(cp)) return false;
    }
    return true;
}

// The text with every invalid byte replaced by U+FFFD.
inline std::string sanitized(std::string bytes) {
    if (isValid(bytes)) return bytes;
    std::string out;
    out.reserve(bytes.size() + 8);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    char32_t cp;
    while (p < end) {
        const std::size_t n = decode(p, end, cp);
        if (isEscaped(cp))
            append(out, kReplacement);
        else
            out.append(p, n);
        p += n;
    }
    return out;
}

}  // namespace pf::utf8
