/*
 * Text functions over UTF-8 String that take and return 1-based character positions.
 * Case-insensitive searches go through NoCaseFinder. It runs a byte-wise ASCII search when folding
 * cannot make non-ASCII bytes match the needle, and otherwise compares folded code points one
 * character at a time. Searches report byte offsets, which charPos turns back into character
 * positions. InStr, the replace functions, CountFields, NthField and Split all share the finder.
 * Case conversion and the non-ASCII space test rely on Qt.
 */
#include "platform/core/Text.h"

#include <QChar>
#include <QString>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/Utf8.h"

namespace pf {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Case-insensitive search of an ASCII needle; the haystack may hold other bytes, which never
// match (a match never starts inside a multi-byte character).
std::size_t findAsciiNoCase(std::string_view hay, std::size_t from, std::string_view needle) {
    // The needle must not be empty, since its first byte is read; NoCaseFinder::find handles the
    // empty needle before calling this.
    if (hay.size() < needle.size()) return npos;
    const std::size_t last = hay.size() - needle.size();
    const char first = lowerAscii(needle[0]);
    // A letter first byte is sought by OR-ing in 0x20, which maps only its two cases onto it (0x4B
    // 'K' | 0x20 = 0x6B 'k'). Any other first byte has no case and is found exactly with memchr.
    const bool letter = first >= 'a' && first <= 'z';
    const char* d = hay.data();
    for (std::size_t i = from; i <= last; ++i) {
        if (!letter) {
            const void* f = std::memchr(d + i, first, last - i + 1);
            if (!f) return npos;
            i = static_cast<std::size_t>(static_cast<const char*>(f) - d);
        } else {
            while (i <= last && (d[i] | 0x20) != first)
                ++i;
            if (i > last) return npos;
        }
        if (equalsAsciiNoCase(std::string_view(d + i + 1, needle.size() - 1), needle.substr(1)))
            return i;
    }
    return npos;
}

// Only U+017F and U+212A fold into ASCII (to "s" and "k"): an ASCII needle without those letters
// can be searched byte-wise in any text.
bool hasFoldTarget(std::string_view ascii) {
    for (char c : ascii) {
        const char f = lowerAscii(c);
        if (f == 'k' || f == 's') return true;
    }
    return false;
}

// Whether a text holds U+017F or U+212A, the characters that fold into ASCII.
bool hasFoldSource(std::string_view s) {
    return memmem(s.data(), s.size(), "\xC5\xBF", 2) ||
           memmem(s.data(), s.size(), "\xE2\x84\xAA", 3);
}

// A search text prepared once for repeated case-insensitive searches.
class NoCaseFinder {
public:
    NoCaseFinder(std::string_view hay, std::string_view needle)
        : hay_(hay), needle_(needle), hayAscii_(utf8::isAscii(hay)) {
        const bool needleAscii = utf8::isAscii(needle);
        // A byte-wise search is enough when the needle is ASCII and no hay character can fold into
        // it. For example, needle "ok" over a hay without U+017F or U+212A stays byte-wise, but
        // over a hay holding U+212A it uses folded comparison so that character can match "k".
        bytewise_ = needleAscii && (hayAscii_ || !hasFoldTarget(needle) || !hasFoldSource(hay));
        // The folded needle is built only for the code-point path.
        if (!bytewise_) {
            const char* p = needle.data();
            const char* end = p + needle.size();
            char32_t cp;
            while (p < end) {
                p += utf8::decode(p, end, cp);
                folded_ += utf8::fold(cp);
            }
        }
    }
    bool hayAscii() const { return hayAscii_; }

    // Byte position of the next match at or after `from` (a character boundary), npos when none;
    // `len` receives the matched byte length.
    std::size_t find(std::size_t from, std::size_t& len) const {
        if (needle_.empty()) {
            len = 0;
            // An empty needle matches at `from` itself, or nowhere once `from` is past the end.
            return from <= hay_.size() ? from : npos;
        }
        if (bytewise_) {
            len = needle_.size();
            return findAsciiNoCase(hay_, from, needle_);
        }
        const char* base = hay_.data();
        const char* end = base + hay_.size();
        // The start advances one whole character per try, so every match begins on a character
        // boundary.
        for (const char* p = base + from; p < end;) {
            const char* q = p;
            std::size_t i = 0;
            while (i < folded_.size() && q < end) {
                char32_t cp;
                q += utf8::decode(q, end, cp);
                if (utf8::fold(cp) != folded_[i]) break;
                ++i;
            }
            // The matched byte length comes from the hay and can differ from the needle's, as when
            // "k" matches the three-byte U+212A. Running out of hay before the whole needle
            // matched leaves i short, so no match is reported.
            if (i == folded_.size()) {
                len = static_cast<std::size_t>(q - p);
                return static_cast<std::size_t>(p - base);
            }
            char32_t cp;
            p += utf8::decode(p, end, cp);
        }
        return npos;
    }

private:
    std::string_view hay_;
    std::string_view needle_;
    bool hayAscii_;
    bool bytewise_ = false;
    std::u32string folded_;
};

int32_t toPos(std::size_t n) {
    // Byte and character counts above the Int32 range saturate at its maximum.
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(n);
}

// 1-based character position of a byte offset.
int32_t charPos(std::string_view s, std::size_t byteOffset, bool ascii) {
    // In ASCII text a byte offset is a character offset, so the decoding count is skipped.
    if (ascii) return toPos(byteOffset + 1);
    return toPos(utf8::length(s.substr(0, byteOffset)) + 1);
}

bool isSpaceAt(const char* p, const char* end, std::size_t& len) {
    char32_t cp;
    len = utf8::decode(p, end, cp);
    // ASCII spaces are the space and tab through carriage return. Any other character is a space
    // by Qt's test, unless utf8::isEscaped reports it.
    if (cp < 0x80) return cp == ' ' || (cp >= '\t' && cp <= '\r');
    return !utf8::isEscaped(cp) && QChar::isSpace(cp);
}

String convertCase(const String& s, bool upper) {
    // ASCII text is converted byte by byte. Other text goes through a QString round trip, so the
    // result's byte length may differ from the input's.
    if (s.isAscii()) {
        std::string out(s.str());
        for (char& c : out) {
            if (upper) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            } else {
                c = lowerAscii(c);
            }
        }
        return String(std::move(out));
    }
    const QString q = QString::fromUtf8(s.str().data(), static_cast<qsizetype>(s.byteSize()));
    const QByteArray b = (upper ? q.toUpper() : q.toLower()).toUtf8();
    return String(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace

int32_t Len(const String& s) {
    return toPos(utf8::length(s.view()));
}

String Left(const String& s, int32_t count) {
    if (count <= 0) return String();
    const auto v = s.view();
    // The count is turned into a byte offset by utf8::offsetOf, which is told whether the text is
    // ASCII.
    return String(v.substr(0, utf8::offsetOf(v, static_cast<std::size_t>(count), s.isAscii())));
}

String Right(const String& s, int32_t count) {
    if (count <= 0) return String();
    const auto v = s.view();
    const bool ascii = s.isAscii();
    // Example: for "héllo" and a count of 2, len is 5 and the cut falls at character 3, giving
    // "lo"; a count of 5 or more returns the whole text.
    const std::size_t len = ascii ? v.size() : utf8::length(v);
    if (static_cast<std::size_t>(count) >= len) return s;
    return String(v.substr(utf8::offsetOf(v, len - static_cast<std::size_t>(count), ascii)));
}

String Mid(const String& s, int32_t start) {
    if (start < 1) start = 1;
    const auto v = s.view();
    // A start below 1 counts as 1, and start-1 characters are skipped.
    return String(v.substr(utf8::offsetOf(v, static_cast<std::size_t>(start - 1), s.isAscii())));
}

String Mid(const String& s, int32_t start, int32_t count) {
    if (count <= 0) return String();
    if (start < 1) start = 1;
    const auto v = s.view();
    const bool ascii = s.isAscii();
    // The byte offset of the start comes first, then count characters are taken from the rest; the
    // ASCII flag still holds for the rest, since it is a tail of the same text.
    const std::size_t b = utf8::offsetOf(v, static_cast<std::size_t>(start - 1), ascii);
    const auto rest = v.substr(b);
    return String(rest.substr(0, utf8::offsetOf(rest, static_cast<std::size_t>(count), ascii)));
}

int32_t InStr(const String& s, const String& find) {
    return InStr(1, s, find);
}

int32_t InStr(int32_t start, const String& s, const String& find) {
    if (start < 1) start = 1;
    // An empty search text reports the start even beyond the end: InStr(10, "abc", "") is 10.
    if (find.isEmpty()) return start;
    const auto v = s.view();
    const NoCaseFinder finder(v, find.view());
    const std::size_t from =
        utf8::offsetOf(v, static_cast<std::size_t>(start - 1), finder.hayAscii());
    std::size_t len;
    const std::size_t at = finder.find(from, len);
    return at == npos ? 0 : charPos(v, at, finder.hayAscii());
}

int32_t InStrExact(const String& s, const String& find) {
    // A case-sensitive byte search; the byte offset found is converted to a character position.
    if (find.isEmpty()) return 1;
    const auto v = s.view();
    const std::size_t at = v.find(find.view());
    return at == npos ? 0 : charPos(v, at, s.isAscii());
}

namespace {

// The replace loop: each match that `find(from, len)` reports, left to right, becomes `to`; only
// the first when firstOnly.
template <class Find>
String replaceMatches(const String& s, const String& to, const Find& find, bool firstOnly) {
    const auto v = s.view();
    std::size_t len;
    std::size_t at = find(0, len);
    if (at == npos) return s;
    std::string out;
    out.reserve(v.size() + (firstOnly ? to.byteSize() : 0));
    std::size_t done = 0;
    while (at != npos) {
        // Each search resumes at the end of the previous match, so matches never overlap and
        // inserted text is never searched. ReplaceAll("aaa", "aa", "b") finds "aa" at 0, then no
        // match at 2, giving "ba".
        out.append(v, done, at - done);
        out += to.view();
        done = at + len;
        if (firstOnly) break;
        at = find(done, len);
    }
    out.append(v, done);
    return String(std::move(out));
}

String replaceNoCase(const String& s, const String& from, const String& to, bool firstOnly) {
    // An empty search text matches nothing, so the text comes back unchanged.
    if (from.isEmpty()) return s;
    const NoCaseFinder finder(s.view(), from.view());
    return replaceMatches(
        s, to, [&finder](std::size_t at, std::size_t& len) { return finder.find(at, len); },
        firstOnly);
}

}  // namespace

String ReplaceAll(const String& s, const String& from, const String& to) {
    return replaceNoCase(s, from, to, false);
}

String ReplaceAllExact(const String& s, const String& from, const String& to) {
    if (from.isEmpty()) return s;
    const auto v = s.view();
    const auto f = from.view();
    return replaceMatches(
        s, to,
        [v, f](std::size_t at, std::size_t& len) {
            // Exact matches have the search text's own bytes, so its byte length is the match
            // length.
            len = f.size();
            return v.find(f, at);
        },
        false);
}

String Replace(const String& s, const String& from, const String& to) {
    return replaceNoCase(s, from, to, true);
}

int32_t CountFields(const String& s, const String& sep) {
    if (sep.isEmpty()) return 1;
    const NoCaseFinder finder(s.view(), sep.view());
    // The result is the number of separators plus one, so a text without any separator, including
    // an empty one, counts as one field. The count saturates at the Int32 maximum.
    // CountFields("a,,b", ",") is 3.
    int32_t count = 1;
    std::size_t len;
    for (std::size_t at = finder.find(0, len); at != npos; at = finder.find(at + len, len)) {
        if (count < 0x7FFFFFFF) ++count;
    }
    return count;
}

String NthField(const String& s, const String& sep, int32_t n) {
    if (n < 1) return String();
    if (sep.isEmpty()) return n == 1 ? s : String();
    const auto v = s.view();
    const NoCaseFinder finder(v, sep.view());
    std::size_t begin = 0;
    std::size_t len = 0;
    std::size_t at = finder.find(0, len);
    // Example: NthField("a,b,c", ",", 2) finds the first separator at 1, moves begin to 2 and
    // finds the next at 3, giving "b". Asking past the last field returns an empty text.
    for (int32_t i = 1; i < n; ++i) {
        if (at == npos) return String();
        begin = at + len;
        at = finder.find(begin, len);
    }
    return String(v.substr(begin, at == npos ? npos : at - begin));
}

std::vector<String> Split(const String& s, const String& sep) {
    std::vector<String> out;
    const auto v = s.view();
    // An empty text splits into one empty element, not none.
    if (v.empty()) {
        out.emplace_back();
        return out;
    }
    if (sep.isEmpty()) {
        const char* p = v.data();
        const char* end = p + v.size();
        char32_t cp;
        // With an empty separator each character becomes its own element, kept as its whole UTF-8
        // sequence.
        while (p < end) {
            const std::size_t n = utf8::decode(p, end, cp);
            out.emplace_back(p, n);
            p += n;
        }
        return out;
    }
    const NoCaseFinder finder(v, sep.view());
    std::size_t begin = 0;
    std::size_t len;
    // Example: Split("a,b,", ",") gives "a", "b" and a final empty element, because the last
    // separator leaves an empty remainder.
    for (std::size_t at = finder.find(0, len); at != npos; at = finder.find(begin, len)) {
        out.emplace_back(v.substr(begin, at - begin));
        begin = at + len;
    }
    out.emplace_back(v.substr(begin));
    return out;
}

String Join(const std::vector<String>& parts, const String& sep) {
    std::size_t total = 0;
    for (const auto& p : parts)
        total += p.byteSize() + sep.byteSize();
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += sep.view();
        out += parts[i].view();
    }
    return String(std::move(out));
}

String Uppercase(const String& s) {
    return convertCase(s, true);
}
String Lowercase(const String& s) {
    return convertCase(s, false);
}

String LTrim(const String& s) {
    const char* p = s.str().data();
    const char* end = p + s.byteSize();
    std::size_t len;
    // Leading spaces are skipped one decoded character at a time, so a multi-byte space is removed
    // whole.
    while (p < end && isSpaceAt(p, end, len))
        p += len;
    return String(std::string_view(p, static_cast<std::size_t>(end - p)));
}

String RTrim(const String& s) {
    const char* begin = s.str().data();
    const char* end = begin + s.byteSize();
    // Walk forward remembering where the trailing run of spaces begins.
    const char* keep = begin;
    std::size_t len;
    for (const char* p = begin; p < end; p += len) {
        // keep marks the end of the last non-space character seen, so a text made only of spaces
        // becomes empty.
        if (!isSpaceAt(p, end, len)) keep = p + len;
    }
    return String(std::string_view(begin, static_cast<std::size_t>(keep - begin)));
}

String Trim(const String& s) {
    return RTrim(LTrim(s));
}

String Chr(uint32_t codePoint) {
    std::string out;
    // Surrogate code points are replaced by utf8::kReplacement before encoding.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) codePoint = utf8::kReplacement;
    utf8::append(out, static_cast<char32_t>(codePoint));
    return String(std::move(out));
}

uint32_t Asc(const String& s) {
    if (s.isEmpty()) return 0;
    const char* p = s.str().data();
    char32_t cp;
    utf8::decode(p, p + s.byteSize(), cp);
    // An empty text gives 0; escaped code points are reported as utf8::kReplacement.
    return utf8::isEscaped(cp) ? utf8::kReplacement : static_cast<uint32_t>(cp);
}

bool BeginsWith(const String& s, const String& part) {
    const auto v = s.view();
    const auto w = part.view();
    if (s.isAscii() && part.isAscii()) {
        // An empty part is always a prefix.
        return w.size() <= v.size() && equalsAsciiNoCase(v.substr(0, w.size()), w);
    }
    const char* a = v.data();
    const char* ae = a + v.size();
    const char* b = w.data();
    const char* be = b + w.size();
    while (b < be) {
        // The text ran out before the part did, so it cannot begin with it.
        if (a >= ae) return false;
        char32_t ca, cb;
        a += utf8::decode(a, ae, ca);
        b += utf8::decode(b, be, cb);
        if (utf8::fold(ca) != utf8::fold(cb)) return false;
    }
    return true;
}

bool EndsWith(const String& s, const String& part) {
    const auto v = s.view();
    const auto w = part.view();
    if (s.isAscii() && part.isAscii()) {
        return w.size() <= v.size() && equalsAsciiNoCase(v.substr(v.size() - w.size()), w);
    }
    auto foldAll = [](std::string_view t) {
        std::u32string out;
        const char* p = t.data();
        const char* end = p + t.size();
        char32_t cp;
        while (p < end) {
            p += utf8::decode(p, end, cp);
            out += utf8::fold(cp);
        }
        return out;
    };
    // Both texts are folded whole, then the last b.size() code points of the text are compared
    // with the folded part.
    const std::u32string a = foldAll(v);
    const std::u32string b = foldAll(w);
    return b.size() <= a.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

}  // namespace pf
