/*
 * Case-insensitive comparison, equality, folding and hashing for String. Each routine works on
 * eight ASCII bytes at a time where it can. Once a byte at or above 0x80 turns up, it switches to
 * decoding code points and comparing them after utf8::fold. The hash stays consistent with
 * equality because it hashes ASCII text lower-cased directly and any other text through folded().
 */
#include "platform/core/String.h"

#include <QChar>
#include <cstring>

#include "platform/core/Utf8.h"

namespace pf {

namespace utf8 {
char32_t foldNonAscii(char32_t cp) {
    // Surrogate-range values are returned unchanged instead of going to Qt's case folding.
    if (cp >= 0xD800 && cp <= 0xDFFF) return cp;
    return QChar::toCaseFolded(cp);
}
}  // namespace utf8

namespace {

// The top bit of each of eight bytes; any set bit marks a non-ASCII byte in a loaded word.
constexpr uint64_t kHigh = 0x8080808080808080ull;

uint64_t load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Lower-cases eight ASCII bytes at once.
uint64_t lower8(uint64_t w) {
    // Valid only when all eight bytes are below 0x80, so no addition carries into the next byte.
    // For 'A' (0x41), 0x41+0x3F=0x80 sets the high bit and 0x41+0x25=0x66 does not; that 0x80
    // shifted right by two adds 0x20, giving 'a'.
    const uint64_t atLeastA = w + 0x3F3F3F3F3F3F3F3Full;  // high bit set where byte >= 'A'
    const uint64_t aboveZ = w + 0x2525252525252525ull;    // high bit set where byte > 'Z'
    return w | (((atLeastA & ~aboveZ) & kHigh) >> 2);
}

int compareFolded(const char* a, const char* ae, const char* b, const char* be) {
    while (a < ae && b < be) {
        char32_t ca, cb;
        a += utf8::decode(a, ae, ca);
        b += utf8::decode(b, be, cb);
        ca = utf8::fold(ca);
        cb = utf8::fold(cb);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // After a common folded prefix, the text with characters left sorts after the other.
    if (a < ae) return 1;
    if (b < be) return -1;
    return 0;
}

uint64_t mix(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

// Hash of bytes that are already folded, or ASCII to be lower-cased on the way (`lower`).
// Returns false (and no hash) when `lower` is set and a non-ASCII byte turns up.
bool hashBytes(const char* p, std::size_t n, bool lower, uint64_t& out) {
    // Seeding with the length keeps texts whose zero-padded tail words match apart, such as "a"
    // and "a\0".
    uint64_t h = 0xCBF29CE484222325ull ^ n;
    while (n >= 8) {
        uint64_t w = load8(p);
        if (lower) {
            if (w & kHigh) return false;
            w = lower8(w);
        }
        h = mix(h, w);
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        if (lower) {
            if (w & kHigh) return false;
            w = lower8(w);
        }
        h = mix(h, w);
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    out = h ^ (h >> 32);
    return true;
}

}  // namespace

bool String::isAscii() const {
    return utf8::isAscii(s_);
}

int String::compareNoCase(std::string_view o) const {
    const char* a = s_.data();
    const char* ae = a + s_.size();
    const char* b = o.data();
    const char* be = b + o.size();
    // Whole words are skipped while both are ASCII and equal after lower-casing; the byte loop
    // below then finds the exact byte that differs.
    while (ae - a >= 8 && be - b >= 8) {
        const uint64_t wa = load8(a);
        const uint64_t wb = load8(b);
        if ((wa | wb) & kHigh) break;
        if (wa != wb && lower8(wa) != lower8(wb)) break;
        a += 8;
        b += 8;
    }
    while (a < ae && b < be) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        // Every byte before this point is ASCII, so both pointers sit on character boundaries and
        // the folded comparison can take over from here.
        if ((ca | cb) & 0x80) return compareFolded(a, ae, b, be);
        const auto fa = static_cast<unsigned char>(lowerAscii(static_cast<char>(ca)));
        const auto fb = static_cast<unsigned char>(lowerAscii(static_cast<char>(cb)));
        if (fa != fb) return fa < fb ? -1 : 1;
        ++a;
        ++b;
    }
    if (a < ae) return 1;
    if (b < be) return -1;
    return 0;
}

bool String::equalsNoCaseSlow(std::string_view o) const {
    const std::size_t n = s_.size();
    // Texts of different byte lengths are equal only through non-ASCII folding.
    if (n != o.size()) return compareNoCase(o) == 0;
    const char* a = s_.data();
    const char* b = o.data();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t wa = load8(a + i);
        const uint64_t wb = load8(b + i);
        if (wa == wb) continue;
        if ((wa | wb) & kHigh) return compareNoCase(o) == 0;
        if (lower8(wa) != lower8(wb)) return false;
    }
    for (; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) continue;
        if ((ca | cb) & 0x80) return compareNoCase(o) == 0;
        if (lowerAscii(static_cast<char>(ca)) != lowerAscii(static_cast<char>(cb))) return false;
    }
    return true;
}

std::string String::folded() const {
    std::string out;
    out.reserve(s_.size());
    if (utf8::isAscii(s_)) {
        for (char c : s_)
            out += lowerAscii(c);
        return out;
    }
    const char* p = s_.data();
    const char* end = p + s_.size();
    char32_t cp;
    while (p < end) {
        p += utf8::decode(p, end, cp);
        utf8::append(out, utf8::fold(cp));
    }
    return out;
}

std::size_t StringHashNoCase::operator()(const String& s) const {
    uint64_t h;
    // ASCII text is hashed with its bytes lower-cased on the fly, which equals hashing folded(),
    // whose ASCII path lower-cases the same letters; only non-ASCII text pays for the fold.
    if (hashBytes(s.str().data(), s.byteSize(), true, h)) return static_cast<std::size_t>(h);
    const std::string f = s.folded();
    hashBytes(f.data(), f.size(), false, h);
    return static_cast<std::size_t>(h);
}

}  // namespace pf
