#include "platform/core/XmlEncoding.h"

#include <utility>

#include "platform/core/String.h"
#include "platform/core/Utf8.h"

namespace pf {

namespace {

using Encoding = TextDecoder::Encoding;

// The first characters "<?" in the wide forms, for a text without a byte-order mark; blanks
// before them are one unit each, its first byte or its last (little- or big-endian).
struct WideStart {
    std::string_view bytes;
    Encoding encoding;
    std::size_t unit;
    bool little;
};
constexpr WideStart kWideStarts[] = {
    {std::string_view("<\0\0\0?\0\0\0", 8), Encoding::Utf32LE, 4, true},
    {std::string_view("\0\0\0<\0\0\0?", 8), Encoding::Utf32BE, 4, false},
    {std::string_view("<\0?\0", 4), Encoding::Utf16LE, 2, true},
    {std::string_view("\0<\0?", 4), Encoding::Utf16BE, 2, false},
};

const char* canonicalName(Encoding e) {
    switch (e) {
        case Encoding::Utf8:
            return "UTF-8";
        case Encoding::Latin1:
            return "ISO-8859-1";
        case Encoding::Latin9:
            return "ISO-8859-15";
        case Encoding::Windows1252:
            return "windows-1252";
        case Encoding::Utf16LE:
            return "UTF-16LE";
        case Encoding::Utf16BE:
            return "UTF-16BE";
        case Encoding::Utf32LE:
            return "UTF-32LE";
        case Encoding::Utf32BE:
            return "UTF-32BE";
    }
    return "UTF-8";
}

constexpr std::size_t kMaxShownName = 64;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether a wide text starts, past blanks, with "<?" in the form.
bool startsWide(std::string_view text, const WideStart& form) {
    const std::size_t low = form.little ? 0 : form.unit - 1;
    const auto isBlank = [&](std::string_view unit) {
        for (std::size_t k = 0; k < unit.size(); ++k)
            if (k == low ? !isSpace(unit[k]) : unit[k] != '\0') return false;
        return true;
    };
    std::size_t at = 0;
    while (at + form.unit <= text.size() && isBlank(text.substr(at, form.unit)))
        at += form.unit;
    return text.substr(at).starts_with(form.bytes);
}

constexpr std::string_view kDeclarationOpen = "<?xml";
constexpr std::string_view kPlainDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Where the declaration starts: past the blanks that may stand before it. None when the text
// has no declaration.
std::optional<std::size_t> declarationStart(std::string_view text) {
    constexpr std::string_view open = kDeclarationOpen;
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    text.remove_prefix(at);
    if (text.size() <= open.size() || !equalsAsciiNoCase(text.substr(0, open.size()), open) ||
        !isSpace(text[open.size()]))
        return std::nullopt;
    return at;
}

// Where the value of the declaration's encoding stands: its first byte and its length.
struct Span {
    std::size_t at;
    std::size_t size;
};

std::optional<Span> encodingValue(std::string_view text) {
    const std::optional<std::size_t> start = declarationStart(text);
    if (!start) return std::nullopt;
    const std::size_t end = text.find("?>", *start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view decl = text.substr(0, end);
    constexpr std::string_view keyword = "encoding";
    for (std::size_t i = *start + kDeclarationOpen.size(); i + keyword.size() <= decl.size(); ++i) {
        if (!isSpace(decl[i - 1]) || !equalsAsciiNoCase(decl.substr(i, keyword.size()), keyword))
            continue;
        std::size_t p = i + keyword.size();
        while (p < decl.size() && isSpace(decl[p]))
            ++p;
        if (p >= decl.size() || decl[p] != '=') continue;
        ++p;
        while (p < decl.size() && isSpace(decl[p]))
            ++p;
        if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\'')) return std::nullopt;
        const std::size_t close = decl.find(decl[p], p + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return Span{p + 1, close - p - 1};
    }
    return std::nullopt;
}

// A name fit for a message: printable ASCII, not too long.
std::string shownName(std::string_view name) {
    std::string shown;
    for (char c : name.substr(0, kMaxShownName))
        shown += c > ' ' && c < 0x7F ? c : '?';
    return shown;
}

// Whether the character may stand in an XML name past its first (NameChar).
bool isNameChar(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_' || c == ':';
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0xB7, 0xB7},     {0xC0, 0xD6},     {0xD8, 0xF6},       {0xF8, 0x37D},    {0x37F, 0x1FFF},
        {0x200C, 0x200D}, {0x203F, 0x2040}, {0x2070, 0x218F},   {0x2C00, 0x2FEF}, {0x3001, 0xD7FF},
        {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
    };
    for (const auto& [low, high] : kRanges)
        if (c >= low && c <= high) return true;
    return false;
}

// Where a declaration opens, well-formed or not: "<?xml" in any letter case past the blanks at
// the start, not followed by what would make it the name of another instruction
// ("<?xml-stylesheet"). None when the text has no such start.
std::optional<std::size_t> declarationOpening(std::string_view text) {
    constexpr std::string_view open = kDeclarationOpen;
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    const std::string_view rest = text.substr(at);
    if (rest.size() < open.size() || !equalsAsciiNoCase(rest.substr(0, open.size()), open))
        return std::nullopt;
    if (rest.size() == open.size()) return at;
    char32_t next = 0;
    utf8::decode(rest.data() + open.size(), rest.data() + rest.size(), next);
    if (isNameChar(next)) return std::nullopt;
    return at;
}

// Takes the blanks at the start of `rest`; true when there were any.
bool takeBlanks(std::string_view& rest) {
    std::size_t n = 0;
    while (n < rest.size() && isSpace(rest[n]))
        ++n;
    rest.remove_prefix(n);
    return n > 0;
}

// Takes `name`, then "=" between optional blanks, then a quoted value, from the start of `rest`:
// the value, or none (`rest` as it was) when `rest` does not start so.
std::optional<std::string_view> takePseudoAttribute(std::string_view& rest, std::string_view name) {
    if (!rest.starts_with(name)) return std::nullopt;
    std::string_view r = rest.substr(name.size());
    takeBlanks(r);
    if (!r.starts_with('=')) return std::nullopt;
    r.remove_prefix(1);
    takeBlanks(r);
    if (!r.starts_with('"') && !r.starts_with('\'')) return std::nullopt;
    const std::size_t close = r.find(r.front(), 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view value = r.substr(1, close - 1);
    rest = r.substr(close + 1);
    return value;
}

// VersionNum: "1." and digits.
bool isVersionNumber(std::string_view v) {
    if (v.size() < 3 || !v.starts_with("1.")) return false;
    for (char c : v.substr(2))
        if (c < '0' || c > '9') return false;
    return true;
}

// EncName: a letter, then letters, digits, ".", "_" and "-".
bool isEncodingName(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.empty() || !letter(name.front())) return false;
    for (char c : name.substr(1))
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// Whether `decl`, from "<?xml" to its "?>", is a declaration as XML writes one: its version,
// then its encoding and standalone if any, each after a blank, in that order.
bool isWellFormedDeclaration(std::string_view decl) {
    constexpr std::string_view close = "?>";
    if (!decl.starts_with(kDeclarationOpen) || !decl.ends_with(close)) return false;
    std::string_view rest =
        decl.substr(kDeclarationOpen.size(), decl.size() - kDeclarationOpen.size() - close.size());
    if (!takeBlanks(rest)) return false;
    const std::optional<std::string_view> version = takePseudoAttribute(rest, "version");
    if (!version || !isVersionNumber(*version)) return false;
    bool blank = takeBlanks(rest);
    if (const auto encoding = blank ? takePseudoAttribute(rest, "encoding") : std::nullopt) {
        if (!isEncodingName(*encoding)) return false;
        blank = takeBlanks(rest);
    }
    if (const auto standalone = blank ? takePseudoAttribute(rest, "standalone") : std::nullopt) {
        if (*standalone != "yes" && *standalone != "no") return false;
        takeBlanks(rest);
    }
    return rest.empty();
}

}  // namespace

XmlEncoding XmlEncoding::of(std::string_view head) {
    XmlEncoding result;
    if (const auto mark = TextDecoder::byteOrderMark(head)) {
        result.encoding = mark->encoding;
        result.name = canonicalName(mark->encoding);
        result.markSize = mark->size;
        return result;
    }
    for (const auto& start : kWideStarts) {
        if (startsWide(head, start)) {
            result.encoding = start.encoding;
            result.name = canonicalName(start.encoding);
            return result;
        }
    }
    const std::optional<Span> value = encodingValue(head);
    if (!value) {
        result.encoding = Encoding::Utf8;
        result.name = canonicalName(Encoding::Utf8);
        return result;
    }
    const std::string_view declared = head.substr(value->at, value->size);
    result.name = shownName(declared);
    result.encoding = TextDecoder::named(declared);
    // A wide encoding named in single bytes: the bytes tell, and they are not wide.
    if (result.encoding && *result.encoding != Encoding::Latin1 &&
        *result.encoding != Encoding::Latin9 && *result.encoding != Encoding::Windows1252)
        result.encoding = Encoding::Utf8;
    return result;
}

bool XmlEncoding::declareUtf8(std::string& text) {
    // No ">" stands in a well-formed declaration before its end.
    if (const std::optional<std::size_t> opening = declarationOpening(text)) {
        const std::size_t end = text.find('>', *opening);
        if (end != std::string::npos &&
            !isWellFormedDeclaration(std::string_view(text).substr(*opening, end + 1 - *opening))) {
            text.replace(0, end + 1, kPlainDeclaration);
            return true;
        }
    }
    const std::optional<std::size_t> start = declarationStart(text);
    if (!start) return false;
    const std::optional<Span> value = encodingValue(text);
    constexpr std::string_view utf8 = "UTF-8";
    const bool renamed =
        value && !equalsAsciiNoCase(std::string_view(text).substr(value->at, value->size), utf8);
    if (renamed) text.replace(value->at, value->size, utf8);
    text.erase(0, *start);
    return renamed || *start > 0;
}

}  // namespace pf
