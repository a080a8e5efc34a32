// The node's writer: its entries as lines of a property list, for a file or for the dump.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/core/Yield.h"
#include "platform/io/TextOutputStream.h"
#include "plist/plistDict.h"

namespace {

using pf::String;

// The dump's own lines and the mask that stands for a password's value.
struct DumpForm {
    static constexpr std::string_view searchMarker = "<search/>";
    static constexpr std::string_view noSearchMarker = "<nosearch/>";
    static constexpr const char* passwordKey = "Password";
    static constexpr const char* mask = "********";
};

bool isPasswordKey(const String& key) {
    return pf::InStr(key, DumpForm::passwordKey) > 0;
}

// Whether XML holds the character: tab, the line ends and everything from the space on, less
// the surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether the text at an "&" is a reference that a file may hold: one of the five that the
// entity decoding knows, or the number of a character that XML holds.
bool startsReference(std::string_view at) {
    for (std::string_view named : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (at.starts_with(named)) return true;
    if (!at.starts_with("&#")) return false;
    const bool hex = at.size() > 2 && at[2] == 'x';
    const unsigned base = hex ? 16 : 10;
    std::size_t i = hex ? 3 : 2;
    const std::size_t digits = i;
    // Past the last character, the number stops growing.
    constexpr char32_t beyond = 0x110000;
    char32_t number = 0;
    for (; i < at.size(); ++i) {
        const auto c = static_cast<unsigned char>(at[i]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c)) break;
        const unsigned digit = std::isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        number = std::min<char32_t>(number * base + digit, beyond);
    }
    return i > digits && i < at.size() && at[i] == ';' && isXmlCharacter(number);
}

// A stored text keeps the references it was read with, and GetString decodes them; any other
// "&" (a text set in full, "Tom && Jerry", or "&#1;", the number of a character XML does not
// hold) is written as "&amp;", which GetString gives back as "&", so that the file stays XML.
String ampersandsToCode(const String& text) {
    const std::string_view s = text.view();
    std::size_t amp = s.find('&');
    if (amp == std::string_view::npos) return text;
    std::string out;
    out.reserve(s.size() + 16);
    std::size_t from = 0;
    for (; amp != std::string_view::npos; amp = s.find('&', amp + 1)) {
        if (startsReference(s.substr(amp))) continue;
        out.append(s.substr(from, amp + 1 - from)).append("amp;");
        from = amp + 1;
    }
    out.append(s.substr(from));
    return String(std::move(out));
}

// The text with every character that XML does not hold (a control character other than tab and
// the line ends, U+FFFE, U+FFFF, a byte that is no UTF-8) as U+FFFD: no reference can stand for
// them, and a file holding one is no XML.
String xmlCharactersOnly(const String& text) {
    const std::string_view s = text.view();
    const auto fits = [](unsigned char b) {
        return b >= 0x20 ? b < 0x80 : b == '\t' || b == '\n' || b == '\r';
    };
    if (std::all_of(s.begin(), s.end(),
                    [&](char c) { return fits(static_cast<unsigned char>(c)); }))
        return text;
    std::string out;
    out.reserve(s.size() + 8);
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end) {
        char32_t cp;
        const std::size_t n = pf::utf8::decode(p, end, cp);
        if (pf::utf8::isEscaped(cp) || !isXmlCharacter(cp))
            pf::utf8::append(out, pf::utf8::kReplacement);
        else
            out.append(p, n);
        p += n;
    }
    return String(std::move(out));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writing

String plistDict::BracketsToCode(const String& text) {
    const std::string_view s = text.view();
    if (s.find_first_of("<>") == std::string_view::npos) return text;
    std::string out;
    out.reserve(s.size() + 16);
    for (char c : s) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return String(std::move(out));
}

void plistDict::Write(const pf::Ref<pf::TextOutputStream>& stream, int32_t level) {
    if (!stream) return;
    pf::TextOutputStream& out = *stream;
    auto emit = [&out](std::string&& text) { out.WriteLine(String(std::move(text))); };
    renderLines(level, false, false, emit);
}

void plistDict::writeTo(std::string& out, int32_t level) {
    const std::string_view lineEnd = pf::EndOfLine().view();
    auto emit = [&out, lineEnd](std::string&& text) { out.append(text).append(lineEnd); };
    renderLines(level, false, false, emit);
}

namespace {

// Writes lines through `emit`: the indent, then up to five parts.
template <class Emit>
struct IndentedLines {
    std::string indent;
    Emit& emit;

    void operator()(std::string_view a, std::string_view b = {}, std::string_view c = {},
                    std::string_view d = {}, std::string_view e = {}) const {
        std::string text;
        text.reserve(indent.size() + a.size() + b.size() + c.size() + d.size() + e.size());
        text.append(indent).append(a).append(b).append(c).append(d).append(e);
        emit(std::move(text));
    }
};

// The child positions of each container key.
using ChildPositions = std::unordered_map<String, std::vector<std::size_t>, pf::StringHashNoCase,
                                          pf::StringEqualNoCase>;

ChildPositions childPositionsOf(const std::vector<String>& names) {
    ChildPositions positions;
    for (std::size_t i = 1; i < names.size(); ++i)
        positions[names[i]].push_back(i);
    return positions;
}

}  // namespace

template <class Emit>
void plistDict::renderLines(int32_t level, bool dump, bool masked, Emit& emit) {
    const IndentedLines<Emit> line{
        std::string(static_cast<std::size_t>(level > 0 ? level : 0), '\t'), emit};
    // Found once per node.
    const ChildPositions childPositions = childPositionsOf(childrenNames.vector());
    const int32_t n = types.Count();
    for (int32_t i = 0; i < n; ++i) {
        const String key = types.Key(i);
        const String type = types.ValueAt(i);
        const bool dict = type == "dict";
        const bool array = !dict && type == "array";
        const bool hidden = dump && (masked || isPasswordKey(key));
        if (!isArray) {
            line("<key>", key.view(), "</key>");
            if (dump)
                line(searched.HasKey(key) ? DumpForm::searchMarker : DumpForm::noSearchMarker);
        }
        if (dict || array) {
            auto found = childPositions.find(key);
            if (found != childPositions.end())
                renderChildren(found->second, dict ? "dict" : "array", level, dump, hidden, line,
                               emit);
        } else {
            renderScalar(type, values.Lookup(key, String()), dump, hidden, line);
        }
        pf::yieldToEvents();
    }
}

template <class Emit, class Line>
void plistDict::renderChildren(const std::vector<std::size_t>& positions, std::string_view tag,
                               int32_t level, bool dump, bool hidden, const Line& line,
                               Emit& emit) {
    for (std::size_t pos : positions) {
        plistDict* c = children.vector()[pos].get();
        if (!c) continue;
        if (c->count() < 1) {
            line("<", tag, "/>");
        } else {
            line("<", tag, ">");
            c->renderLines(level + 1, dump, hidden, emit);
            line("</", tag, ">");
        }
        pf::yieldToEvents();
    }
}

template <class Line>
void plistDict::renderScalar(const String& type, const String& stored, bool dump, bool hidden,
                             const Line& line) {
    if (type == "boolean") {
        line(stored == "true" ? "<true/>" : "<false/>");
        return;
    }
    String value = BracketsToCode(stored);
    if (!dump) value = xmlCharactersOnly(ampersandsToCode(value));
    if (hidden && !value.isEmpty()) value = DumpForm::mask;
    if (type == "data") {
        line("<data>");
        line(value.view());
        line("</data>");
    } else {
        line("<", type.view(), ">", value.view(), std::string("</") + type.str() + ">");
    }
}

// ---------------------------------------------------------------------------------------------
// Dump

bool plistDict::belowPasswordKey() const {
    for (const plistDict* n = this; n; n = n->parent)
        if (isPasswordKey(n->name)) return true;
    return false;
}

std::string plistDict::dumpText(int32_t level) {
    std::string text;
    auto emit = [&text](std::string&& line) { text.append(line).append(kDumpLineEnd); };
    renderLines(level, true, belowPasswordKey(), emit);
    return text;
}
