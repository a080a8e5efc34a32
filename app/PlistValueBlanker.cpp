#include "app/PlistValueBlanker.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/TextDecoder.h"
#include "platform/core/Utf8.h"
#include "platform/core/XmlEncoding.h"
#include "plist/plistNormaliser.h"

namespace {

using Encoding = pf::TextDecoder::Encoding;
constexpr std::size_t npos = std::string::npos;

// The text as a row of code units of one width (1, 2 or 4 bytes), after its byte-order mark.
// Markup is ASCII in every encoding read here, so a unit is compared as it stands: in the
// single-byte encodings and UTF-8 no byte of another character is below 0x80.
class Units {
public:
    Units(std::string_view bytes, std::size_t from, std::size_t width, bool little)
        : bytes_(bytes),
          from_(from),
          width_(width),
          little_(little),
          count_(bytes.size() > from ? (bytes.size() - from) / width : 0) {}

    std::size_t size() const { return count_; }
    // The byte where unit `i` starts; size() gives the end of the last whole unit.
    std::size_t byteAt(std::size_t i) const { return from_ + i * width_; }

    char32_t operator[](std::size_t i) const {
        const std::size_t at = byteAt(i);
        if (width_ == 1) return static_cast<unsigned char>(bytes_[at]);
        char32_t value = 0;
        for (std::size_t k = 0; k < width_; ++k) {
            const auto b = static_cast<unsigned char>(bytes_[at + (little_ ? width_ - 1 - k : k)]);
            value = (value << 8) | b;
        }
        return value;
    }

    bool startsWith(std::size_t i, std::string_view ascii) const {
        if (i + ascii.size() > count_) return false;
        for (std::size_t k = 0; k < ascii.size(); ++k)
            if ((*this)[i + k] != static_cast<unsigned char>(ascii[k])) return false;
        return true;
    }

    std::size_t find(std::string_view ascii, std::size_t from) const {
        if (width_ == 1) {
            const std::size_t at = bytes_.find(ascii, byteAt(from));
            return at == npos ? npos : at - from_;
        }
        for (std::size_t i = from; i + ascii.size() <= count_; ++i)
            if (startsWith(i, ascii)) return i;
        return npos;
    }

private:
    std::string_view bytes_;
    std::size_t from_;
    std::size_t width_;
    bool little_;
    std::size_t count_;
};

bool isBlankUnit(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char lowerUnit(char32_t c) {
    return c < 0x80 ? pf::lowerAscii(static_cast<char>(c)) : '\x80';
}

// One piece of the text: character data, a tag, or markup that holds text of its own.
enum class Kind { Text, Start, End, Empty, Cdata, Comment, Instruction, Declaration, Broken };
struct Token {
    Token(Kind k, std::size_t from, std::size_t to) : kind(k), begin(from), end(to) {}

    Kind kind;
    std::size_t begin;  // units
    std::size_t end;
    // The markup has its end (a comment's "-->"); else it runs to the end of the text.
    bool closed = true;
    // A tag's element name, ASCII letters in lower case.
    std::string name;
};

// Markup that is no tag, and how it ends.
struct Section {
    std::string_view open;
    std::string_view close;
    Kind kind;
};
constexpr Section kSections[] = {
    {"<!--", "-->", Kind::Comment},
    {plistNormaliser::kCdataStart, plistNormaliser::kCdataEnd, Kind::Cdata},
    {"<?", "?>", Kind::Instruction},
};
constexpr std::size_t kCdataOpen = plistNormaliser::kCdataStart.size();
constexpr std::size_t kCdataClose = plistNormaliser::kCdataEnd.size();

// The end of a declaration ("<!DOCTYPE ...>", its internal subset in brackets) from `i`.
std::size_t declarationEnd(const Units& u, std::size_t i) {
    int depth = 0;
    char32_t quote = 0;
    for (; i < u.size(); ++i) {
        const char32_t c = u[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return i + 1;
        }
    }
    return npos;
}

// A tag from `i` ("<"): its end past ">", or where a "<" cuts it short (no value of an attribute
// holds one); its kind and name.
Token tagAt(const Units& u, std::size_t i) {
    Token t{Kind::Start, i, u.size()};
    char32_t quote = 0;
    std::size_t j = i + 1;
    for (; j < u.size(); ++j) {
        const char32_t c = u[j];
        if (c == '<') break;
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (j >= u.size() || u[j] != '>') {
        t.kind = Kind::Broken;
        t.end = j;
        t.closed = false;
        return t;
    }
    t.end = j + 1;
    std::size_t k = i + 1;
    if (k < j && u[k] == '/') {
        t.kind = Kind::End;
        ++k;
    }
    for (; k < j && !isBlankUnit(u[k]) && u[k] != '/'; ++k)
        t.name += lowerUnit(u[k]);
    std::size_t last = j;
    while (last > i + 1 && isBlankUnit(u[last - 1]))
        --last;
    if (t.kind == Kind::Start && u[last - 1] == '/') t.kind = Kind::Empty;
    return t;
}

// The tokens of the text one after another, from the start.
class Tokens {
public:
    explicit Tokens(const Units& u) : u_(&u) {}

    bool atEnd() const { return at_ >= u_->size(); }

    Token next() {
        const Units& u = *u_;
        const std::size_t i = at_;
        Token t{Kind::Text, i, u.size()};
        if (u[i] != '<') {
            t.end = std::min(u.find("<", i), u.size());
        } else if (const Section* section = sectionAt(i)) {
            const std::size_t close = u.find(section->close, i + section->open.size());
            t.kind = section->kind;
            t.closed = close != npos;
            if (t.closed) t.end = close + section->close.size();
        } else if (u.startsWith(i, "<!")) {
            const std::size_t end = declarationEnd(u, i + 2);
            t.kind = Kind::Declaration;
            t.closed = end != npos;
            if (t.closed) t.end = end;
        } else {
            t = tagAt(u, i);
        }
        at_ = t.end;
        return t;
    }

private:
    const Section* sectionAt(std::size_t i) const {
        for (const Section& s : kSections)
            if (u_->startsWith(i, s.open)) return &s;
        return nullptr;
    }

    const Units* u_;
    std::size_t at_ = 0;
};

// A reference's character ("&lt;", "&#80;", "&#x50;"); none for another name.
std::optional<char32_t> referenced(std::string_view name) {
    if (name == "lt") return U'<';
    if (name == "gt") return U'>';
    if (name == "amp") return U'&';
    if (name == "quot") return U'"';
    if (name == "apos") return U'\'';
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char32_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && pf::lowerAscii(c) >= 'a' && pf::lowerAscii(c) <= 'f') {
            digit = pf::lowerAscii(c) - 'a' + 10;
        }
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    return value;
}

// Character data with its references decoded (one that is not known stays as it stands).
std::string decodeReferences(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : npos;
        const std::optional<char32_t> c =
            semicolon == npos ? std::nullopt : referenced(text.substr(i + 1, semicolon - i - 1));
        if (c) {
            pf::utf8::append(out, *c);
            i = semicolon + 1;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Where the key's name stands in the bytes, in each form an encoding read here gives it: one
// byte a letter, or a letter and one or three zero bytes (UTF-16, UTF-32; the same bytes in
// either byte order, one or three bytes on).
std::vector<std::pair<std::size_t, std::size_t>> nameSpots(std::string_view bytes,
                                                           std::string_view key) {
    std::vector<std::pair<std::size_t, std::size_t>> spots;
    if (key.empty()) return spots;
    const char lower = pf::lowerAscii(key[0]);
    const char upper = static_cast<char>(lower >= 'a' && lower <= 'z' ? lower - 32 : lower);
    for (const std::size_t zeros : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        const std::size_t length = key.size() + (key.size() - 1) * zeros;
        // From one first letter to the next, in either case.
        std::size_t nextLower = bytes.find(lower);
        std::size_t nextUpper = bytes.find(upper);
        for (std::size_t at = std::min(nextLower, nextUpper);
             at != npos && at + length <= bytes.size(); at = std::min(nextLower, nextUpper)) {
            if (at == nextLower) nextLower = bytes.find(lower, at + 1);
            if (at == nextUpper) nextUpper = bytes.find(upper, at + 1);
            bool match = true;
            for (std::size_t k = 0; k < length && match; ++k) {
                const char b = bytes[at + k];
                match = k % (zeros + 1) == 0
                            ? pf::lowerAscii(b) == pf::lowerAscii(key[k / (zeros + 1)])
                            : b == '\0';
            }
            if (match) spots.emplace_back(at, at + length);
        }
    }
    return spots;
}

class Blanking {
public:
    Blanking(std::string_view bytes, std::string_view key, Encoding encoding, const Units& units)
        : bytes_(bytes), key_(key), encoding_(encoding), u_(units) {}

    // The byte ranges to empty; none when a value cannot be told for sure.
    std::optional<std::vector<std::pair<std::size_t, std::size_t>>> values() {
        Tokens tokens(u_);
        while (!tokens.atEnd()) {
            const Token open = tokens.next();
            if (open.kind != Kind::Start || open.name != "key") continue;
            Tokens afterKey = tokens;
            std::string name;
            const std::optional<Token> close = keyEnd(afterKey, name);
            if (!close) continue;
            known_.emplace_back(byteAt(open.begin), byteAt(close->end));
            if (namesKey(name) && !value(afterKey)) return std::nullopt;
            tokens = afterKey;
        }
        return blanks_;
    }

    // Byte ranges the key's name may stand in: key elements read whole, values emptied.
    std::vector<std::pair<std::size_t, std::size_t>> known() const {
        std::vector<std::pair<std::size_t, std::size_t>> all = known_;
        all.insert(all.end(), blanks_.begin(), blanks_.end());
        return all;
    }

private:
    std::size_t byteAt(std::size_t unit) const {
        return unit >= u_.size() ? bytes_.size() : u_.byteAt(unit);
    }

    std::string decoded(std::size_t from, std::size_t to) const {
        pf::TextDecoder decoder(encoding_);
        return decoder.decode(bytes_.substr(byteAt(from), byteAt(to) - byteAt(from)), true);
    }

    // The closing tag of a key element whose opening tag `tokens` just read, its name gathered
    // into `name`; none where anything but text, CDATA, comments and instructions stands before
    // it.
    std::optional<Token> keyEnd(Tokens& tokens, std::string& name) const {
        while (!tokens.atEnd()) {
            const Token k = tokens.next();
            if (k.kind == Kind::End && k.name == "key") return k;
            if (!k.closed) return std::nullopt;
            if (k.kind == Kind::Text) {
                name += decodeReferences(decoded(k.begin, k.end));
            } else if (k.kind == Kind::Cdata) {
                name += decoded(k.begin + kCdataOpen, k.end - kCdataClose);
            } else if (k.kind != Kind::Comment && k.kind != Kind::Instruction) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    bool namesKey(const std::string& name) const {
        std::string bare;
        for (char c : name)
            if (!isBlankUnit(static_cast<unsigned char>(c))) bare += c;
        return pf::String(std::move(bare)).equalsNoCase(key_);
    }

    bool blankText(const Token& k) const {
        if (k.kind != Kind::Text) return false;
        for (std::size_t i = k.begin; i < k.end; ++i)
            if (!isBlankUnit(u_[i])) return false;
        return true;
    }

    // The value after a key, from where `tokens` stand: its text goes in blanks_. False where it
    // cannot be told for sure.
    bool value(Tokens tokens) {
        std::optional<Token> open;
        while (!tokens.atEnd() && !open) {
            const Token k = tokens.next();
            if (!k.closed) return false;
            if (!blankText(k) && k.kind != Kind::Comment && k.kind != Kind::Instruction) open = k;
        }
        // Nothing more, the end of the container, an empty element or the next key: no value.
        if (!open || open->kind == Kind::End || open->kind == Kind::Empty) return true;
        if (open->kind != Kind::Start) return false;
        if (open->name == "key") return true;
        if (open->name == "dict" || open->name == "array" || open->name == "plist") return false;
        // Its text runs to its closing tag, or to the end of a file cut short.
        std::size_t to = bytes_.size();
        while (!tokens.atEnd()) {
            const Token k = tokens.next();
            if (k.kind == Kind::End && k.name == open->name) {
                to = byteAt(k.begin);
                break;
            }
            if (k.kind != Kind::Text && k.kind != Kind::Cdata && k.kind != Kind::Comment &&
                k.kind != Kind::Instruction)
                return false;
        }
        const std::size_t from = byteAt(open->end);
        if (to > from) blanks_.emplace_back(from, to);
        return true;
    }

    std::string_view bytes_;
    std::string_view key_;
    Encoding encoding_;
    const Units& u_;
    std::vector<std::pair<std::size_t, std::size_t>> known_;
    std::vector<std::pair<std::size_t, std::size_t>> blanks_;
};

struct Form {
    std::size_t width;
    bool little;
};

Form formOf(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf16LE:
            return {2, true};
        case Encoding::Utf16BE:
            return {2, false};
        case Encoding::Utf32LE:
            return {4, true};
        case Encoding::Utf32BE:
            return {4, false};
        default:
            return {1, false};
    }
}

}  // namespace

PlistValueBlanker::Result PlistValueBlanker::blank(std::string_view bytes, std::string_view key) {
    const Result asItIs{Outcome::Unsure, std::string(bytes)};
    std::vector<std::pair<std::size_t, std::size_t>> known;
    std::vector<std::pair<std::size_t, std::size_t>> blanks;
    // A binary list, or text in an encoding not read here: no value is told in it.
    const pf::XmlEncoding encoding = pf::XmlEncoding::of(bytes);
    if (encoding.encoding && !bytes.starts_with("bplist")) {
        const Form form = formOf(*encoding.encoding);
        const Units units(bytes, encoding.markSize, form.width, form.little);
        Blanking blanking(bytes, key, *encoding.encoding, units);
        const auto values = blanking.values();
        if (!values) return asItIs;
        blanks = *values;
        known = blanking.known();
    }
    // The name anywhere else (a comment, text, another encoding's form): its value may be there.
    std::sort(known.begin(), known.end());
    for (const auto& [from, to] : nameSpots(bytes, key)) {
        // The ranges do not overlap: the last one that starts before the spot is the one.
        const auto after = std::upper_bound(known.begin(), known.end(),
                                            std::make_pair(from, std::string_view::npos));
        if (after == known.begin() || std::prev(after)->second < to) return asItIs;
    }
    if (blanks.empty()) return {Outcome::Untouched, std::string(bytes)};
    Result result{Outcome::Blanked, {}};
    result.bytes.reserve(bytes.size());
    std::size_t at = 0;
    for (const auto& [from, to] : blanks) {
        result.bytes.append(bytes.substr(at, from - at));
        at = to;
    }
    result.bytes.append(bytes.substr(at));
    return result;
}
