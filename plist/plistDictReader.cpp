// The node's reader: lines of a property list into the node and its children.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Yield.h"
#include "platform/io/TextInputStream.h"
#include "plist/plistDict.h"
#include "plist/plistNormaliser.h"

namespace {

using pf::String;

// Tag and type texts compare with ASCII letters ignoring case, other characters exactly.
using pf::equalsAsciiNoCase;
using pf::lowerAscii;

bool beginsWith(std::string_view s, std::string_view part) {
    return s.size() >= part.size() && equalsAsciiNoCase(s.substr(0, part.size()), part);
}

bool endsWith(std::string_view s, std::string_view part) {
    return s.size() >= part.size() && equalsAsciiNoCase(s.substr(s.size() - part.size()), part);
}

// Position of the first occurrence of `needle`, ASCII letters matched ignoring case.
std::size_t findText(std::string_view hay, std::string_view needle) {
    if (needle.empty()) return 0;
    if (hay.size() < needle.size()) return std::string_view::npos;
    const std::size_t last = hay.size() - needle.size();
    const char first = lowerAscii(needle[0]);
    if (first < 'a' || first > 'z') {
        // No letter first: found by a plain search for it.
        for (std::size_t i = hay.find(first); i <= last; i = hay.find(first, i + 1))
            if (equalsAsciiNoCase(hay.substr(i, needle.size()), needle)) return i;
        return std::string_view::npos;
    }
    for (std::size_t i = 0; i <= last; ++i)
        if (lowerAscii(hay[i]) == first && equalsAsciiNoCase(hay.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

// True when the text holds "<!" or "<?" (a comment or a processing instruction may start there).
bool hasMarkupStart(std::string_view s) {
    for (std::size_t i = s.find('<'); i != std::string_view::npos && i + 1 < s.size();
         i = s.find('<', i + 1))
        if (s[i + 1] == '!' || s[i + 1] == '?') return true;
    return false;
}

// A CDATA section: its text is taken as it stands, markup characters included.
constexpr std::string_view kCdataStart = plistNormaliser::kCdataStart;
constexpr std::string_view kCdataEnd = plistNormaliser::kCdataEnd;

// The text of a CDATA section as a value text holds it: "&", "<" and ">" as references.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
}

// A value's text with a "<" in it: markup, which the writer never leaves in a text.
bool holdsMarkup(std::string_view text) {
    return text.find('<') != std::string_view::npos;
}

// Nothing but blanks (or nothing).
bool isBlank(std::string_view s) {
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

// An element name as the writer gives it back: no blank, markup character or slash in it.
bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || c == '<' || c == '>' || c == '/' || c == '&' || c == '"' || c == '\'' ||
            c == '=' || c == '!' || c == '?')
            return false;
    }
    return true;
}

std::string_view stripControls(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 32)
        ++i;
    return s.substr(i);
}

// "&lt;" and "&gt;" to "<" and ">", in one left-to-right pass (the same result as the two
// replace-all passes, since neither reference can overlap or produce the other).
std::string decodeBrackets(std::string_view s) {
    if (s.find('&') == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t amp = s.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(s.substr(i));
            break;
        }
        out.append(s.substr(i, amp - i));
        const std::string_view at = s.substr(amp);
        if (at.substr(0, 4) == "&lt;") {
            out += '<';
            i = amp + 4;
        } else if (at.substr(0, 4) == "&gt;") {
            out += '>';
            i = amp + 4;
        } else {
            out += '&';
            i = amp + 1;
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading

// The line reader: one node's lines, a new child for each nested container, all from one stream.
struct plistDict::Reader {
    explicit Reader(pf::TextInputStream& input) : in(input) {}

    // Room made for the entries of a node when its first entry comes.
    static constexpr std::size_t kFirstRoom = 4;
    // A value at least this long that ends its line takes the line's bytes instead of a copy.
    static constexpr std::size_t kTakeLineFrom = 4096;

    pf::TextInputStream& in;
    int32_t depth = 0;
    int64_t containers = 0;
    int64_t entries = 0;
    bool stopped = false;
    // Some node met the end of the input before its closing line.
    bool cutShort = false;
    // Some line had a form the reader does not take as written: text dropped, elements joined or
    // given to another node than the one they stand in.
    bool irregular = false;
    // A comment or processing instruction that goes on over the next lines.
    bool inComment = false;
    bool inInstruction = false;
    // A CDATA section that goes on over the next lines.
    bool inCdata = false;
    // The line being read while its last field is handled (nothing reads the line after it).
    std::string* lastFieldLine = nullptr;

    // The working values of the node being read.
    struct NodeState {
        NodeState(plistDict& n, std::string_view closingLine) : node(n), closing(closingLine) {}

        plistDict& node;
        std::string_view closing;
        String key;
        std::string type;
        std::string closeTag;  // "</" + type + ">"
        std::string pending;
        // `pending` is the value stored under `pendingKey`, not copied.
        bool pendingStored = false;
        String pendingKey;
        bool open = false;
        bool selfClosed = false;
        bool ended = false;        // the last text is the closing line or "<dict/>"
        bool childOpened = false;  // the last field opened a child that reads the next lines
        // Elements under the current key: since the key line in a dictionary, since the line's
        // number in an array. A second one would replace the first.
        int elements = 0;
        // What the current type is, worked out once per type.
        bool typeIsData = false;
        bool typeIsDict = false;
        bool typeIsArray = false;

        void setLast(std::string_view text) {
            ended = equalsAsciiNoCase(text, closing) || equalsAsciiNoCase(text, "<dict/>");
        }
        void setType(std::string_view t) {
            type.assign(t);
            closeTag.assign("</").append(type).append(">");
            typeIsData = equalsAsciiNoCase(type, "data");
            typeIsDict = equalsAsciiNoCase(type, "dict");
            typeIsArray = equalsAsciiNoCase(type, "array");
        }
        bool typeIsContainer() const { return typeIsDict || typeIsArray; }
    };

    void stop(plistDict& node, const String& message) {
        node.SetError(true, message);
        stopped = true;
    }

    bool countEntry(plistDict& node) {
        if (++entries > ReaderLimits::maxEntries) {
            stop(node, "Too many entries");
            return false;
        }
        return true;
    }

    void storeType(NodeState& s, std::string_view type) {
        if (!countEntry(s.node)) return;
        if (s.node.types.Count() == 0) {
            s.node.types.reserve(kFirstRoom);
            s.node.values.reserve(kFirstRoom);
        }
        s.node.types.setValue(s.key, String(type));
    }
    void storeValue(NodeState& s, std::string value) {
        if (!countEntry(s.node)) return;
        // The value `pending` stands for is about to change: copied first.
        if (s.pendingStored && pf::StringEqualNoCase()(s.key, s.pendingKey)) {
            s.pending = pendingText(s);
            s.pendingStored = false;
        }
        s.node.values.setValue(s.key, String(std::move(value)));
    }
    static const std::string& pendingText(const NodeState& s) {
        static const std::string none;
        if (!s.pendingStored) return s.pending;
        const String* stored = s.node.values.find(s.pendingKey);
        return stored ? stored->str() : none;
    }

    // Reads one line into `line`, without its leading control characters and without comments and
    // processing instructions; the text of a CDATA section stands in it escaped, as a value's text
    // in the writer's form. False for a line that held nothing but comments and instructions.
    bool nextLine(std::string& line) {
        line = std::move(in.ReadLine().mutableStr());
        std::string_view view = stripControls(line);
        if (!inComment && !inInstruction && !inCdata && !hasMarkupStart(view)) {
            if (view.size() != line.size()) line.erase(0, line.size() - view.size());
            return true;
        }
        constexpr std::size_t npos = std::string_view::npos;
        std::string kept;
        // Where the text of CDATA sections begins and ends in `kept`: no blanks are trimmed there.
        std::size_t textFrom = inCdata ? 0 : npos;
        std::size_t textTo = 0;
        std::size_t i = 0;
        // The next starts of a comment, an instruction and a CDATA section, each searched again
        // only once i has passed it, so that a long line is scanned in linear time.
        std::size_t c = view.find("<!--");
        std::size_t p = view.find("<?");
        std::size_t d = view.find(kCdataStart);
        while (i < view.size()) {
            if (inCdata) {
                const std::size_t at = view.find(kCdataEnd, i);
                if (textFrom == npos) textFrom = kept.size();
                appendEscaped(kept, view.substr(i, (at == npos ? view.size() : at) - i));
                textTo = kept.size();
                if (at == npos) {
                    i = view.size();
                } else {
                    i = at + kCdataEnd.size();
                    inCdata = false;
                }
                continue;
            }
            if (inComment || inInstruction) {
                const std::string_view end = inComment ? "-->" : "?>";
                const std::size_t at = view.find(end, i);
                if (at == npos) {
                    i = view.size();
                } else {
                    i = at + end.size();
                    inComment = inInstruction = false;
                }
                continue;
            }
            if (c != npos && c < i) c = view.find("<!--", i);
            if (p != npos && p < i) p = view.find("<?", i);
            if (d != npos && d < i) d = view.find(kCdataStart, i);
            const std::size_t at = std::min({c, p, d});
            if (at == npos) {
                kept.append(view.substr(i));
                break;
            }
            kept.append(view.substr(i, at - i));
            if (at == d) {
                inCdata = true;
                i = at + kCdataStart.size();
            } else if (at == c) {
                inComment = true;
                i = at + 4;
            } else {
                inInstruction = true;
                i = at + 2;
            }
        }
        std::size_t first = 0;
        const std::size_t leadingUpTo = textFrom == npos ? kept.size() : textFrom;
        while (first < leadingUpTo && static_cast<unsigned char>(kept[first]) < 32)
            ++first;
        std::size_t last = kept.size();
        const std::size_t trailingFrom = textFrom == npos ? first : std::max(first, textTo);
        while (last > trailingFrom && (kept[last - 1] == ' ' || kept[last - 1] == '\t'))
            --last;
        // A line of CDATA text counts, empty or not.
        if (last == first && textFrom == npos) return false;
        line.assign(kept, first, last - first);
        return true;
    }

    void readNode(plistDict& node) {
        NodeState s{node,
                    node.isArray ? std::string_view("</array>") : std::string_view("</dict>")};
        std::string line;
        while (!stopped && !s.ended && !in.EndOfFile()) {
            if (!nextLine(line)) continue;
            if (node.isArray && !s.open) {
                if (node.indexOf == std::numeric_limits<int32_t>::max()) {
                    stop(node, "Too many entries");
                    break;
                }
                ++node.indexOf;
                s.key = String(std::to_string(node.indexOf));
                s.elements = 0;
            }
            // Cut between a tag and a directly following opening tag ("><" not before "</").
            const std::string_view text(line);
            std::size_t from = 0;
            std::size_t i = 0;
            while (true) {
                std::size_t cut = std::string_view::npos;
                for (; (i = text.find('>', i)) != std::string_view::npos && i + 1 < text.size();
                     ++i) {
                    if (text[i + 1] == '<' && (i + 2 >= text.size() || text[i + 2] != '/')) {
                        cut = i + 1;
                        break;
                    }
                }
                s.childOpened = false;
                lastFieldLine = cut == std::string_view::npos ? &line : nullptr;
                handleField(s, cut == std::string_view::npos ? text.substr(from)
                                                             : text.substr(from, cut - from));
                lastFieldLine = nullptr;
                if (stopped || cut == std::string_view::npos) break;
                // The child read the lines below; the rest of this line went to this node.
                if (s.childOpened) irregular = true;
                from = i = cut;
            }
            pf::yieldToEvents();
        }
        if (!s.ended) cutShort = true;
    }

    // One field of a line: a key, the node's closing line, a line of an open value, or an
    // element.
    void handleField(NodeState& s, std::string_view field) {
        if (beginsWith(field, "<key>")) {
            readKey(s, field);
            return;
        }
        // The node's closing line.
        if (equalsAsciiNoCase(field, s.closing)) {
            if (s.open) irregular = true;  // the open value is dropped
            s.setLast(field);
            return;
        }
        if (s.open && !equalsAsciiNoCase(field, s.closeTag)) {
            continueValue(s, field);
            return;
        }
        const std::size_t gt = field.find('>');
        if (gt == std::string_view::npos) {  // no tag: ignored
            if (!isBlank(field)) irregular = true;
            return;
        }
        std::string_view tag = field.substr(0, gt);
        if (!tag.empty() && tag.front() == '<') tag.remove_prefix(1);
        // A name that would be written back as a processing instruction or a comment is no
        // element: the saved file would not read back.
        if (!tag.empty() && (tag.front() == '?' || tag.substr(0, 3) == "!--")) {
            irregular = true;
            return;
        }
        s.setLast(field);

        bool strayChild = false;
        const bool closing = !tag.empty() && tag.front() == '/';
        if (!closing && s.elements++ > 0) irregular = true;
        const std::string_view rest = field.substr(gt + 1);
        if (isBooleanTag(tag)) {
            readBoolean(s, tag, rest);
        } else if (closesValue(s, tag)) {
            closeValue(s, tag, rest);
            strayChild = true;  // a child made now has no entry of its own
        } else {
            readElement(s, tag, rest);
        }
        if (stopped) return;
        if (s.typeIsContainer()) openChild(s, strayChild);
    }

    // "<key>name</key>": the key of what follows.
    void readKey(NodeState& s, std::string_view field) {
        std::string_view key = field.substr(5);
        if (endsWith(key, "</key>"))
            key.remove_suffix(6);
        else
            irregular = true;
        if (s.open || s.node.isArray) irregular = true;
        s.elements = 0;
        s.key.mutableStr().assign(key);
        s.setLast(key);
    }

    // A line of a value that spans lines, the last one with the closing tag.
    void continueValue(NodeState& s, std::string_view field) {
        const std::size_t end = findText(field, s.closeTag);
        const std::string_view lineText =
            end == std::string_view::npos ? field : field.substr(0, end);
        if (holdsMarkup(lineText)) irregular = true;
        s.pending.append(lineText);
        if (!s.typeIsData) s.pending += '\r';
        s.setLast(lineText);
        if (end != std::string_view::npos) {
            if (!isBlank(field.substr(end + s.closeTag.size()))) irregular = true;
            s.open = false;
            storeValue(s, decodeBrackets(s.pending));
        }
    }

    static bool isBooleanTag(std::string_view tag) {
        return !tag.empty() && tag.back() == '/' &&
               (equalsAsciiNoCase(tag, "false/") || equalsAsciiNoCase(tag, "true/"));
    }

    // "<true/>" or "<false/>".
    void readBoolean(NodeState& s, std::string_view tag, std::string_view rest) {
        if (!isBlank(rest)) irregular = true;
        const bool value = equalsAsciiNoCase(tag, "true/");
        storeType(s, "boolean");
        storeValue(s, value ? "true" : "false");
        s.setType("boolean");
    }

    // The closing tag of the current type, or a stray "</key>".
    static bool closesValue(const NodeState& s, std::string_view tag) {
        return (tag.size() == s.type.size() + 1 && tag.front() == '/' &&
                equalsAsciiNoCase(tag.substr(1), s.type)) ||
               equalsAsciiNoCase(tag, "/key");
    }

    // Stores the value gathered so far.
    void closeValue(NodeState& s, std::string_view tag, std::string_view rest) {
        // Only the closing tag of an open value stands alone on its line.
        if (!s.open || !isBlank(rest) || equalsAsciiNoCase(tag, "/key")) irregular = true;
        s.open = false;
        std::string value = decodeBrackets(pendingText(s));
        s.pending.clear();
        s.pendingStored = false;
        storeValue(s, std::move(value));
    }

    // An opening tag ("<string>", "<dict/>"): its type stored, then its value or container.
    void readElement(NodeState& s, std::string_view tag, std::string_view rest) {
        s.selfClosed = !tag.empty() && tag.back() == '/';
        if (s.selfClosed) tag.remove_suffix(1);
        if (!isPlainName(tag)) irregular = true;
        s.setType(tag);
        storeType(s, s.type);
        if (!s.typeIsContainer())
            readScalar(s, rest);
        else if (!s.selfClosed)
            readEmptyContainer(s, rest);
    }

    // A scalar's value: empty when self-closed, whole on this line, or open over the next lines.
    void readScalar(NodeState& s, std::string_view rest) {
        if (s.selfClosed) {
            if (!isBlank(rest)) irregular = true;
            storeValue(s, std::string());
            s.setLast("");
            return;
        }
        s.setLast(rest);
        const std::size_t end =
            findText(rest, std::string_view(s.closeTag).substr(0, s.closeTag.size() - 1));
        if (end != std::string_view::npos) {
            // Nothing may follow the closing tag: it would be dropped.
            const std::string_view after = rest.substr(end + s.closeTag.size() - 1);
            if (after.empty() || after.front() != '>' || !isBlank(after.substr(1)) ||
                holdsMarkup(rest.substr(0, end)))
                irregular = true;
            s.pending.clear();
            s.pendingStored = false;
            storeValue(s, scalarText(rest.substr(0, end)));
            // A stray closing tag on a later line stores the same value again.
            s.pendingStored = true;
            s.pendingKey = s.key;
            return;
        }
        s.open = true;
        s.pendingStored = false;
        if (rest.find('>') == std::string_view::npos) {
            if (holdsMarkup(rest)) irregular = true;
            s.pending.assign(rest);
            if (!s.typeIsData) s.pending += '\r';
        } else {
            irregular = true;
            s.pending.clear();
        }
    }

    // A whole value's text, its references decoded. A long one that ends its line takes the
    // line's bytes: the views into the line are not used after this.
    std::string scalarText(std::string_view raw) {
        if (raw.size() < kTakeLineFrom || !lastFieldLine || raw.find('&') != std::string_view::npos)
            return decodeBrackets(raw);
        const auto from = static_cast<std::size_t>(raw.data() - lastFieldLine->data());
        std::string value = std::move(*lastFieldLine);
        lastFieldLine = nullptr;
        value.resize(from + raw.size());
        value.erase(0, from);
        return value;
    }

    // "<dict></dict>" on one line is an empty container.
    void readEmptyContainer(NodeState& s, std::string_view rest) {
        std::string_view after = rest;
        while (!after.empty() && (after.back() == ' ' || after.back() == '\t'))
            after.remove_suffix(1);
        while (!after.empty() && (after.front() == ' ' || after.front() == '\t'))
            after.remove_prefix(1);
        if (equalsAsciiNoCase(after, s.closeTag)) {
            s.selfClosed = true;
            s.setLast("");
        } else if (!after.empty()) {
            irregular = true;
        }
    }

    // The container's child node, read from the next lines unless it is empty.
    void openChild(NodeState& s, bool strayChild) {
        if (++containers > ReaderLimits::maxContainers) {
            stop(s.node, "Too many entries");
            return;
        }
        plistDict* child = s.node.appendChildNode(s.key, s.typeIsArray);
        if (strayChild) s.node.hasStrayChildren_ = true;
        if (s.selfClosed) {
            s.setLast("");
        } else if (depth >= ReaderLimits::maxDepth) {
            stop(s.node, "Nesting too deep");
        } else {
            ++depth;
            readNode(*child);
            --depth;
            s.childOpened = true;
        }
    }
};

void plistDict::Load(const pf::Ref<pf::TextInputStream>& stream, const String& key, bool array,
                     plistDict* parentNode, plist* document, bool read) {
    values.Clear();
    types.Clear();
    name = key;
    isArray = array;
    parent = parentNode;
    rootClass = document;
    indexOf = -1;
    readWhole_ = false;
    readAsWritten_ = false;
    if (!read || !stream) return;
    Reader reader(*stream);
    reader.readNode(*this);
    readWhole_ = !reader.stopped && !reader.cutShort;
    readAsWritten_ = readWhole_ && !reader.irregular;
}

String plistDict::LStripNonPrintingChars(const String& text) {
    const std::string_view rest = stripControls(text.view());
    if (rest.size() == text.byteSize()) return text;
    return String(rest);
}

String plistDict::CodeToBrackets(const String& text) {
    if (text.view().find('&') == std::string_view::npos) return text;
    return String(decodeBrackets(text.view()));
}
