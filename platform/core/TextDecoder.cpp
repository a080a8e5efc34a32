/*
 * Converts pieces of bytes in one of eight encodings into UTF-8, keeping three pieces of state
 * between calls: cut_ (the bytes of a character split at a piece's end), highSurrogate_ (a UTF-16
 * high surrogate still waiting) and strays_ (a running count). decode picks the path from
 * encoding_: UTF-8 goes through decodeUtf8, the three single-byte encodings map each byte through
 * a table, and UTF-16/32 go through decodeUnits, which builds code units and pairs surrogates.
 * named and byteOrderMark are stateless lookups over constant tables. Pieces must be passed in
 * order, with `last` set on the final one so that pending state is flushed.
 */
#include "platform/core/TextDecoder.h"

#include <algorithm>

#include "platform/core/String.h"
#include "platform/core/Utf8.h"

namespace pf {

namespace {

struct EncodingName {
    const char* name;
    TextDecoder::Encoding encoding;
};

// The registered names and the aliases that files use; "-" and "_" count for nothing when names
// are compared.
constexpr EncodingName kNames[] = {
    {"UTF-8", TextDecoder::Encoding::Utf8},
    {"US-ASCII", TextDecoder::Encoding::Utf8},
    {"ASCII", TextDecoder::Encoding::Utf8},
    {"ANSI_X3.4-1968", TextDecoder::Encoding::Utf8},
    {"ISO-8859-1", TextDecoder::Encoding::Latin1},
    {"ISO_8859-1:1987", TextDecoder::Encoding::Latin1},
    {"ISO-IR-100", TextDecoder::Encoding::Latin1},
    {"LATIN1", TextDecoder::Encoding::Latin1},
    {"ISO-LATIN-1", TextDecoder::Encoding::Latin1},
    {"L1", TextDecoder::Encoding::Latin1},
    {"IBM819", TextDecoder::Encoding::Latin1},
    {"CP819", TextDecoder::Encoding::Latin1},
    {"csISOLatin1", TextDecoder::Encoding::Latin1},
    {"ISO-8859-15", TextDecoder::Encoding::Latin9},
    {"ISO_8859-15:1998", TextDecoder::Encoding::Latin9},
    {"ISO-IR-203", TextDecoder::Encoding::Latin9},
    {"LATIN9", TextDecoder::Encoding::Latin9},
    {"ISO-LATIN-9", TextDecoder::Encoding::Latin9},
    {"L9", TextDecoder::Encoding::Latin9},
    {"csISO885915", TextDecoder::Encoding::Latin9},
    {"csISOLatin9", TextDecoder::Encoding::Latin9},
    {"windows-1252", TextDecoder::Encoding::Windows1252},
    {"cp1252", TextDecoder::Encoding::Windows1252},
    {"x-cp1252", TextDecoder::Encoding::Windows1252},
    {"cswindows1252", TextDecoder::Encoding::Windows1252},
    {"UTF-16", TextDecoder::Encoding::Utf16BE},
    {"UTF-16BE", TextDecoder::Encoding::Utf16BE},
    {"UTF-16LE", TextDecoder::Encoding::Utf16LE},
    {"UTF-32", TextDecoder::Encoding::Utf32BE},
    {"UTF-32BE", TextDecoder::Encoding::Utf32BE},
    {"UTF-32LE", TextDecoder::Encoding::Utf32LE},
};

bool isNameSeparator(char c) {
    return c == '-' || c == '_';
}

// Whether two encoding names are the same but for letter case, "-" and "_".
bool sameName(std::string_view a, std::string_view b) {
    // Separate indices are needed because separators are skipped in each name on its own: for
    // "utf8" against "UTF-8", after 'f' matches 'F', the '-' in the second name is skipped and '8'
    // matches '8'.
    std::size_t i = 0;
    std::size_t k = 0;
    for (;;) {
        while (i < a.size() && isNameSeparator(a[i]))
            ++i;
        while (k < b.size() && isNameSeparator(b[k]))
            ++k;
        // The names match only when both run out together, so "UTF-16" does not match "UTF-16LE".
        if (i == a.size() || k == b.size()) return i == a.size() && k == b.size();
        if (!equalsAsciiNoCase(a.substr(i, 1), b.substr(k, 1))) return false;
        ++i;
        ++k;
    }
}

// Byte-order marks, the longer first: the UTF-32LE mark starts as the UTF-16LE one does.
constexpr struct {
    // Marks that contain zero bytes are built with an explicit length, because a string_view made
    // from a C string stops at its first NUL.
    std::string_view bytes;
    TextDecoder::Encoding encoding;
} kMarks[] = {
    {std::string_view("\xFF\xFE\x00\x00", 4), TextDecoder::Encoding::Utf32LE},
    {std::string_view("\x00\x00\xFE\xFF", 4), TextDecoder::Encoding::Utf32BE},
    {"\xEF\xBB\xBF", TextDecoder::Encoding::Utf8},
    {"\xFF\xFE", TextDecoder::Encoding::Utf16LE},
    {"\xFE\xFF", TextDecoder::Encoding::Utf16BE},
};

// The characters of windows-1252 at 0x80 to 0x9F; the five codes it leaves free stand for the
// control characters of the same number, as Windows reads them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The characters of ISO-8859-15 that are not Latin-1's, at their bytes.
constexpr struct {
    unsigned char byte;
    char16_t character;
} kLatin9Letters[] = {
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
};

bool isSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// Only 0x80 to 0x9F go through the table, e.g. 0x80 gives kWindows1252High[0] = U+20AC; every
// other byte is its own code point, as in Latin-1.
char32_t windows1252(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b;
}

// A linear search over the eight replaced bytes: 0xA4 gives U+20AC, while 0xA3, which is not in
// the table, stays U+00A3.
char32_t latin9(unsigned char b) {
    for (const auto& letter : kLatin9Letters)
        if (letter.byte == b) return letter.character;
    return b;
}

// Whether `bytes`, fewer than a character of UTF-8 needs, are the start of one.
bool startsUtf8Character(std::string_view bytes) {
    // Callers pass a non-empty view. A lead byte outside C2 to F4 leaves length at 0, so the next
    // check returns false.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    // The second byte's range; the later ones are 0x80 to 0xBF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    }
    // A run as long as the whole character would have decoded, so reaching here it is invalid
    // rather than cut. Only a strictly shorter prefix qualifies: the bytes E2 82 at the end give
    // length 3 and size 2, and 0x82 lies in range, so the result is true.
    if (bytes.size() >= length) return false;
    for (std::size_t k = 1; k < bytes.size(); ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        // Only the first continuation byte uses the narrowed range: E0 followed by 0x90 is an
        // overlong form and is not held back.
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
    }
    return true;
}

}  // namespace

std::optional<TextDecoder::Encoding> TextDecoder::named(std::string_view name) {
    for (const EncodingName& n : kNames)
        if (sameName(name, n.name)) return n.encoding;
    return std::nullopt;
}

// The list order matters: FF FE 00 00 is tried before FF FE. The mark is only reported, not
// skipped; the caller uses its size.
std::optional<TextDecoder::ByteOrderMark> TextDecoder::byteOrderMark(std::string_view bytes) {
    for (const auto& mark : kMarks)
        if (bytes.starts_with(mark.bytes)) return ByteOrderMark{mark.encoding, mark.bytes.size()};
    return std::nullopt;
}

std::string TextDecoder::decode(std::string_view bytes, bool last) {
    std::string out;
    switch (encoding_) {
        case Encoding::Utf8:
            decodeUtf8(bytes, out, last);
            break;
        case Encoding::Latin1:
        case Encoding::Latin9:
        case Encoding::Windows1252:
            // Bytes from 0x80 up grow to two UTF-8 bytes (three for the euro sign), so the input
            // size times 1.5 is only an estimate.
            out.reserve(bytes.size() + bytes.size() / 2);
            for (char c : bytes) {
                const auto b = static_cast<unsigned char>(c);
                // Bytes below 0x80 are the same in all three encodings and are copied as they are.
                if (b < 0x80)
                    out += c;
                else if (encoding_ == Encoding::Windows1252)
                    utf8::append(out, windows1252(b));
                else if (encoding_ == Encoding::Latin9)
                    utf8::append(out, latin9(b));
                else
                    utf8::append(out, b);
            }
            break;
        // The four UTF-16 and UTF-32 encodings.
        default:
            decodeUnits(bytes, out, last);
            break;
    }
    return out;
}

void TextDecoder::decodeInPlace(std::string& text, std::size_t from, bool last) {
    // A `from` beyond the end gives an empty piece. The replace below starts at text.size() -
    // piece.size(), which equals min(from, text.size()).
    const std::string_view piece = std::string_view(text).substr(std::min(from, text.size()));
    // The fast path requires an empty cut_, since pending bytes would otherwise have to be put in
    // front of the piece.
    if (encoding_ == Encoding::Utf8 && cut_.empty() && utf8::isValid(piece)) return;
    // The result is built in its own string first, because `piece` views into `text`, which the
    // replace then changes.
    std::string decoded = decode(piece, last);
    text.replace(text.size() - piece.size(), std::string::npos, decoded);
}

void TextDecoder::decodeUtf8(std::string_view bytes, std::string& out, bool last) {
    std::string joined;
    if (!cut_.empty()) {
        // `joined` keeps the joined bytes alive while `bytes` views them. cut_ is cleared because
        // its bytes are now part of the input.
        joined = cut_ + std::string(bytes);
        bytes = joined;
        cut_.clear();
    }
    if (utf8::isValid(bytes)) {
        out.append(bytes);
        return;
    }
    out.reserve(out.size() + bytes.size() + bytes.size() / 8);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        char32_t cp;
        // utf8::decode returns an escaped code point (0xDC80 to 0xDCFF) only for a byte that
        // starts no character. Anything else is a whole character, copied byte for byte.
        const std::size_t n = utf8::decode(p, end, cp);
        if (!utf8::isEscaped(cp)) {
            out.append(p, n);
            p += n;
            continue;
        }
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        // Because startsUtf8Character accepts only runs shorter than a full character, this can
        // only happen at the input's end. A piece ending in F0 9F stores those two bytes, and the
        // next piece's 98 80 completes them. With `last`, such a prefix becomes strays one byte at
        // a time.
        if (!last && startsUtf8Character(rest)) {
            cut_.assign(rest);
            return;
        }
        // A lone 0xE9 becomes U+00E9 and 0x93 becomes U+201C. Moving on by only one byte lets the
        // byte after it be read as a character start.
        utf8::append(out, windows1252(static_cast<unsigned char>(*p)));
        ++strays_;
        ++p;
    }
}

void TextDecoder::appendCharacter(std::string& out, char32_t cp) {
    // Escaped code points fall in the surrogate range, so a UTF-32 value such as 0xDC80 becomes
    // U+FFFD here instead of being written back as a raw byte by utf8::append.
    if (isSurrogate(cp) || cp > 0x10FFFF) {
        utf8::append(out, utf8::kReplacement);
        ++strays_;
    } else {
        utf8::append(out, cp);
    }
}

void TextDecoder::decodeUnits(std::string_view bytes, std::string& out, bool last) {
    const bool wide = encoding_ == Encoding::Utf32LE || encoding_ == Encoding::Utf32BE;
    const bool little = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf32LE;
    const std::size_t unit = wide ? 4 : 2;
    // cut_ is not cleared here, because the end of the function always reassigns it.
    std::string joined;
    if (!cut_.empty()) {
        joined = cut_ + std::string(bytes);
        bytes = joined;
    }
    out.reserve(out.size() + bytes.size());
    // Rounds down to whole units: 7 bytes of UTF-16 give three units, and 1 byte is left for cut_.
    const std::size_t whole = bytes.size() - bytes.size() % unit;
    for (std::size_t i = 0; i < whole; i += unit) {
        char32_t u = 0;
        for (std::size_t k = 0; k < unit; ++k) {
            // Bytes are read most significant first. For little-endian the index is reversed, so
            // UTF-16LE 41 00 reads 0x00 and then 0x41, giving 0x0041.
            const auto b = static_cast<unsigned char>(bytes[i + (little ? unit - 1 - k : k)]);
            u = (u << 8) | b;
        }
        if (wide) {
            appendCharacter(out, u);
            continue;
        }
        // The pending high surrogate may come from the previous piece. D83D followed by DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (highSurrogate_) {
            const char32_t high = highSurrogate_;
            highSurrogate_ = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                utf8::append(out, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
                continue;
            }
            // A high surrogate without a low one is a stray. The current unit is not lost: it
            // falls through and is handled on its own.
            utf8::append(out, utf8::kReplacement);
            ++strays_;
        }
        // A new high surrogate waits for the next unit. A lone low surrogate reaches
        // appendCharacter and becomes U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF)
            highSurrogate_ = u;
        else
            appendCharacter(out, u);
    }
    cut_.assign(bytes.substr(whole));
    // At the end, a waiting surrogate and a partial unit together yield a single U+FFFD and one
    // stray, and the state is reset.
    if (last && (highSurrogate_ || !cut_.empty())) {
        utf8::append(out, utf8::kReplacement);
        ++strays_;
        highSurrogate_ = 0;
        cut_.clear();
    }
}

}  // namespace pf
