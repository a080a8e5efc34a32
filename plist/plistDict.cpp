#include "plist/plistDict.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/DialogPresenter.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "platform/core/Yield.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"
#include "plist/QRV_Utils.h"
#include "plist/plist.h"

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
    for (std::size_t i = 0; i <= last; ++i)
        if (lowerAscii(hay[i]) == first && equalsAsciiNoCase(hay.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

// True when the text holds "<!" or "<?" (a comment or a processing instruction may start there).
bool hasMarkupStart(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '<' && (s[i + 1] == '!' || s[i + 1] == '?')) return true;
    return false;
}

bool isContainerType(std::string_view type) {
    return equalsAsciiNoCase(type, "dict") || equalsAsciiNoCase(type, "array");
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

String integerText(double value) {
    if (!std::isfinite(value)) return "0";
    String text = pf::Format(value, "-#");
    if (text.isEmpty() || text.equalsExact("-") || text.equalsExact("-0")) return "0";
    return text;
}

String realText(double value) {
    if (!std::isfinite(value)) return "0.0";
    String text = pf::Format(value, "-0.0");
    if (text.equalsExact("-0.0")) return "0.0";
    return text;
}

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

// The number of an array element from its key: decimal digits without a sign or a leading zero.
bool elementNumber(const String& key, int32_t& n) {
    const std::string_view s = key.view();
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), n);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && n >= 0;
}

// Six hexadecimal digits: red, green, blue.
String colourText(pf::Color c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int part : {c.Red(), c.Green(), c.Blue()}) {
        text += kDigits[(part >> 4) & 0xF];
        text += kDigits[part & 0xF];
    }
    return String(std::move(text));
}

int colourPart(const String& hexPair) {
    return std::clamp(pf::toInt32(pf::Val("&h" + hexPair)), 0, 255);
}

// The range of `items` that a string list stores: a start beyond the end falls back to 0, an end
// beyond it to the last index.
void listRange(const pf::Array<String>& items, int32_t firstIndex, int32_t lastIndex,
               int32_t& start, int32_t& end) {
    const int32_t last = items.LastIndex();
    start = firstIndex > last ? 0 : std::max(firstIndex, 0);
    end = std::min(lastIndex, last);
}

String shortestDoubleText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return String(buf, static_cast<std::size_t>(res.ptr - buf));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation, ownership

plistDict::plistDict() {
    children.Append(nullptr);
    childrenNames.Append(String());
}

// Children are taken down one by one, so that a deep tree cannot exhaust the stack.
plistDict::~plistDict() {
    std::vector<std::unique_ptr<plistDict>> pending;
    auto takeAll = [&pending](plistDict& node) {
        for (auto& c : node.children.vector())
            if (c) pending.push_back(std::move(c));
        for (auto& r : node.retired_)
            if (r) pending.push_back(std::move(r));
    };
    takeAll(*this);
    while (!pending.empty()) {
        std::unique_ptr<plistDict> node = std::move(pending.back());
        pending.pop_back();
        takeAll(*node);
    }
}

void plistDict::constructor() {
    values.Clear();
    types.Clear();
    searched.Clear();
    indexOf = -1;
}

std::shared_ptr<const void> plistDict::anchor() const {
    if (auto own = top_->weak_from_this().lock()) return own;
    if (rootClass) return rootClass->anchor();
    return nullptr;
}

pf::Ref<plistDict> plistDict::refTo(plistDict* node) const {
    if (!node) return nullptr;
    return pf::Ref<plistDict>(std::shared_ptr<plistDict>(anchor(), node));
}

void plistDict::retire(std::unique_ptr<plistDict> node) {
    if (!node) return;
    node->parent = nullptr;
    if (rootClass && top_->weak_from_this().expired()) {
        rootClass->retire(std::move(node));
    } else {
        top_->retired_.push_back(std::move(node));
    }
}

plistDict* plistDict::appendChildNode(const String& key, bool array) {
    auto node = std::make_unique<plistDict>();
    node->constructor();
    node->name = key;
    node->isArray = array;
    node->parent = this;
    node->rootClass = rootClass;
    node->top_ = top_;
    plistDict* raw = node.get();
    childrenNames.Append(key);
    children.Append(std::move(node));
    if (childIndexValid_) childIndex_.emplace(key, static_cast<std::size_t>(children.LastIndex()));
    return raw;
}

plistDict* plistDict::childNamed(const String& key) const {
    const auto& names = childrenNames.vector();
    // A few children are cheaper to compare in order than to hash.
    constexpr std::size_t kScanLimit = 9;
    if (names.size() <= kScanLimit) {
        for (std::size_t i = 1; i < names.size(); ++i)
            if (names[i] == key) return children.vector()[i].get();
        return nullptr;
    }
    if (!childIndexValid_) {
        childIndex_.clear();
        childIndex_.reserve(names.size());
        for (std::size_t i = 1; i < names.size(); ++i)
            childIndex_.emplace(names[i], i);  // the first child of a name wins
        childIndexValid_ = true;
    }
    auto it = childIndex_.find(key);
    return it == childIndex_.end() ? nullptr : children.vector()[it->second].get();
}

// ---------------------------------------------------------------------------------------------
// Reading

// The line reader: one node's lines, a new child for each nested container, all from one stream.
struct plistDict::Reader {
    explicit Reader(pf::TextInputStream& input) : in(input) {}

    // Room made for the entries of a node when its first entry comes.
    static constexpr std::size_t kFirstRoom = 4;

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

    // The working values of the node being read.
    struct NodeState {
        NodeState(plistDict& n, std::string_view closingLine) : node(n), closing(closingLine) {}

        plistDict& node;
        std::string_view closing;
        String key;
        std::string type;
        std::string closeTag;  // "</" + type + ">"
        std::string pending;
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
        s.node.values.setValue(s.key, String(std::move(value)));
    }

    // Reads one line into `line`, without its leading control characters and without comments and
    // processing instructions. False for a line that held nothing but those.
    bool nextLine(std::string& line) {
        line = std::move(in.ReadLine().mutableStr());
        std::string_view view = stripControls(line);
        if (!inComment && !inInstruction && !hasMarkupStart(view)) {
            if (view.size() != line.size()) line.erase(0, line.size() - view.size());
            return true;
        }
        std::string kept;
        std::size_t i = 0;
        // The next starts of a comment and of an instruction, each searched again only once i
        // has passed it, so that a long line is scanned in linear time.
        std::size_t c = view.find("<!--");
        std::size_t p = view.find("<?");
        while (i < view.size()) {
            if (inComment || inInstruction) {
                const std::string_view end = inComment ? "-->" : "?>";
                const std::size_t at = view.find(end, i);
                if (at == std::string_view::npos) {
                    i = view.size();
                } else {
                    i = at + end.size();
                    inComment = inInstruction = false;
                }
                continue;
            }
            if (c != std::string_view::npos && c < i) c = view.find("<!--", i);
            if (p != std::string_view::npos && p < i) p = view.find("<?", i);
            const std::size_t at = std::min(c, p);
            if (at == std::string_view::npos) {
                kept.append(view.substr(i));
                break;
            }
            kept.append(view.substr(i, at - i));
            if (at == c) {
                inComment = true;
                i = at + 4;
            } else {
                inInstruction = true;
                i = at + 2;
            }
        }
        std::string_view rest = stripControls(kept);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
            rest.remove_suffix(1);
        if (rest.empty()) return false;
        line.assign(rest);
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
                for (; i + 1 < text.size(); ++i) {
                    if (text[i] == '>' && text[i + 1] == '<' &&
                        (i + 2 >= text.size() || text[i + 2] != '/')) {
                        cut = i + 1;
                        break;
                    }
                }
                s.childOpened = false;
                handleField(s, cut == std::string_view::npos ? text.substr(from)
                                                             : text.substr(from, cut - from));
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
        storeValue(s, decodeBrackets(s.pending));
        s.pending.clear();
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
            if (after.empty() || after.front() != '>' || !isBlank(after.substr(1)))
                irregular = true;
            std::string value = decodeBrackets(rest.substr(0, end));
            s.pending = value;
            storeValue(s, std::move(value));
            return;
        }
        s.open = true;
        if (rest.find('>') == std::string_view::npos) {
            s.pending.assign(rest);
            if (!s.typeIsData) s.pending += '\r';
        } else {
            irregular = true;
            s.pending.clear();
        }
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
            renderScalar(type, values.Lookup(key, String()), hidden, line);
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
void plistDict::renderScalar(const String& type, const String& stored, bool hidden,
                             const Line& line) {
    if (type == "boolean") {
        line(stored == "true" ? "<true/>" : "<false/>");
        return;
    }
    String value = BracketsToCode(stored);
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
// Navigation

pf::Ref<plistDict> plistDict::child(const String& key) {
    if (plistDict* found = childNamed(key)) return refTo(found);
    AddChild(key);
    if (plistDict* found = childNamed(key)) return refTo(found);
    // The key holds a scalar: an empty node that belongs to no tree.
    auto detached = pf::make<plistDict>();
    detached->constructor();
    detached->name = key;
    return detached;
}

pf::Ref<plistDict> plistDict::index(int32_t n) {
    const std::string key = std::to_string(n);
    const auto& names = childrenNames.vector();
    // The elements of an array of containers sit in order: try element n's own place first.
    if (n >= 0 && static_cast<std::size_t>(n) + 1 < names.size() &&
        names[static_cast<std::size_t>(n) + 1].str() == key)
        return refTo(children.vector()[static_cast<std::size_t>(n) + 1].get());
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i].str() == key) return refTo(children.vector()[i].get());
    return nullptr;
}

String plistDict::GetValue(const String& key, const String& defaultValue) {
    if (!Exists(key)) {
        SetError(false, String());
        values.setValue(key, defaultValue);
        types.setValue(key, "string");
        searched.setValue(key, false);
    }
    SetError(false, String());
    const String* value = values.find(key);
    if (!value) {
        SetError(true, "Key " + key + " does not exist");
        return String();
    }
    const String result = *value;
    if (!TypeOK(key)) return String();
    return result;
}

String plistDict::GetType(const String& key) {
    return types.Lookup(key, String());
}

void plistDict::AddChild(const String& childName) {
    SetError(false, String());
    if (types.HasKey(childName)) {
        SetError(true, "Child exists: " + childName + " already exists");
        return;
    }
    types.setValue(childName, "dict");
    appendChildNode(childName, false);
    searched.setValue(childName, false);
}

bool plistDict::AddArray(const String& arrayName) {
    SetError(false, String());
    if (types.HasKey(arrayName)) {
        SetError(true, "Array exists: " + arrayName + " already exists");
        return false;
    }
    types.setValue(arrayName, "array");
    appendChildNode(arrayName, true);
    searched.setValue(arrayName, false);
    return true;
}

int32_t plistDict::count() {
    return types.Count();
}

void plistDict::MoveNext() {
    ++currentIndex;
    if (currentIndex > count() - 1) {
        currentIndex = 0;
        eof = true;
    }
}

void plistDict::MoveFirst() {
    currentIndex = 0;
    eof = false;
}

void plistDict::MoveLast() {
    currentIndex = count() - 1;
}

String plistDict::CurrentKey() {
    if (currentIndex < 0 || currentIndex > count() - 1) {
        eof = true;
        currentIndex = 0;
        return String();
    }
    return types.Key(currentIndex);
}

bool plistDict::Exists(const String& key) {
    return types.HasKey(key);
}

pf::Ref<plistDict> plistDict::childIfAny(const String& key) const {
    const String* type = types.find(key);
    if (!type || !isContainerType(type->view())) return nullptr;
    return refTo(childNamed(key));
}

const String* plistDict::scalarIfAny(const String& key, const String** type) const {
    const String* t = types.find(key);
    if (!t || isContainerType(t->view())) return nullptr;
    if (type) *type = t;
    return values.find(key);
}

String plistDict::textIfAny(const String& key) const {
    const String* value = scalarIfAny(key);
    return value ? QRV_Utils::HTMLEntitiesDecode(*value) : String();
}

int32_t plistDict::integerIfAny(const String& key) const {
    const String* type = nullptr;
    const String* value = scalarIfAny(key, &type);
    if (!value) return 0;
    if (*type == "date") return -1;
    return pf::toInt32(pf::Val(*value));
}

// ---------------------------------------------------------------------------------------------
// Typed values

bool plistDict::TypeOK(const String& key) {
    const String type = types.Lookup(key, String());
    if (type == "dict" || type == "array") {
        SetError(true, "Illegal Type: " + key + " is a " + type);
        return false;
    }
    return true;
}

int32_t plistDict::CheckType(const String& key, const String& typeName) {
    SetError(false, String());
    const String* type = types.find(key);
    if (!type) return 2;
    if (*type == typeName) return 1;
    SetError(true, "Type Mismatch: " + key + " is a " + *type);
    return 0;
}

String plistDict::GetString(const String& key, const String& defaultValue) {
    return QRV_Utils::HTMLEntitiesDecode(GetValue(key, defaultValue));
}

String plistDict::GetData(const String& key, const String& defaultValue) {
    return GetValue(key, defaultValue);
}

int32_t plistDict::GetInteger(const String& key, int32_t defaultValue) {
    if (!Exists(key)) SetInteger(key, defaultValue);
    if (!TypeOK(key)) return 0;
    if (GetType(key) == "date") {
        SetError(true, "Type Mismatch: " + key + " is a date");
        return -1;
    }
    return pf::toInt32(pf::Val(GetValue(key)));
}

double plistDict::GetDouble(const String& key, double defaultValue) {
    if (!Exists(key)) SetDouble(key, defaultValue);
    if (!TypeOK(key)) return 0.0;
    if (GetType(key) == "date") {
        SetError(true, "Type Mismatch: " + key + " is a date");
        return -1.0;
    }
    return pf::Val(GetValue(key));
}

double plistDict::GetReal(const String& key, double defaultValue) {
    if (!Exists(key)) SetReal(key, defaultValue);
    return GetDouble(key, defaultValue);
}

bool plistDict::GetBoolean(const String& key, bool defaultValue) {
    if (!Exists(key)) SetBoolean(key, defaultValue);
    const String type = GetType(key);
    if (type == "boolean") return values.Lookup(key, String()) == "true";
    SetError(true, "Type Mismatch: " + key + " is a " + type);
    return false;
}

pf::Date plistDict::GetDate(const String& key, const pf::Date& defaultValue) {
    const pf::Date now = pf::Date::now();
    if (!Exists(key)) SetDate(key, defaultValue);
    if (!TypeOK(key)) return now;
    String text = GetValue(key);
    text = pf::ReplaceAll(text, "T", " ");
    text = pf::ReplaceAll(text, "Z", "");
    pf::Date parsed = now;
    parsed.setSQLDateTime(text);
    // Built from the fields at once: setting them one by one could roll over a day.
    return pf::Date(parsed.Year(), parsed.Month(), parsed.Day(), parsed.Hour(), parsed.Minute(),
                    parsed.Second(), 0.0);
}

void plistDict::SetString(const String& key, const String& value) {
    if (CheckType(key, "string") == 0) return;
    values.setValue(key, value);
    types.setValue(key, "string");
    searched.setValue(key, false);
}

void plistDict::SetInteger(const String& key, double value) {
    if (CheckType(key, "integer") == 0) return;
    values.setValue(key, integerText(value));
    types.setValue(key, "integer");
    searched.setValue(key, false);
}

void plistDict::SetDouble(const String& key, double value) {
    if (CheckType(key, "real") == 0) return;
    values.setValue(key, realText(value));
    types.setValue(key, "real");
    searched.setValue(key, false);
}

void plistDict::SetReal(const String& key, double value) {
    if (CheckType(key, "real") == 0) return;
    values.setValue(key, realText(value));
    types.setValue(key, "real");
    searched.setValue(key, false);
}

void plistDict::SetBoolean(const String& key, bool value) {
    if (CheckType(key, "boolean") == 0) return;
    values.setValue(key, value ? "true" : "false");
    types.setValue(key, "boolean");
    searched.setValue(key, false);
}

void plistDict::SetDate(const String& key, const pf::Date& value) {
    if (CheckType(key, "date") == 0) return;
    values.setValue(key, value.SQLDateTime());
    types.setValue(key, "date");
    searched.setValue(key, false);
}

void plistDict::SetData(const String& key, const String& value) {
    // A container under the key leaves the tree with its node.
    if (isContainerType(types.Lookup(key, String()).view())) detachChildren(key);
    values.setValue(key, value);
    types.setValue(key, "data");
    searched.setValue(key, false);
}

String plistDict::MakeTwo(int32_t n) {
    if (n < 10) return "0" + pf::Str(n);
    return pf::Str(n);
}

String plistDict::GetData(const String& key) {
    return GetData(key, String());
}
pf::Date plistDict::GetDate(const String& key) {
    return GetDate(key, pf::Date::now());
}
double plistDict::GetDouble(const String& key) {
    return GetDouble(key, 0.0);
}
int32_t plistDict::GetInteger(const String& key) {
    return GetInteger(key, 0);
}
double plistDict::GetReal(const String& key) {
    return GetReal(key, 0.0);
}
String plistDict::GetString(const String& key) {
    return GetString(key, String());
}
String plistDict::GetValue(const String& key) {
    return GetValue(key, String());
}
bool plistDict::GetBoolean(const String& key) {
    return GetBoolean(key, true);
}

// ---------------------------------------------------------------------------------------------
// Appending to arrays

bool plistDict::CheckArray() {
    SetError(false, String());
    if (isArray) return true;
    SetError(true, name + " is not an array");
    return false;
}

String plistDict::nextElementKey() {
    // The entry count, or the next free number when that key is taken.
    int32_t n = count();
    String key = pf::Str(n);
    while (Exists(key) || (hasStrayChildren_ && childNamed(key)))
        key = pf::Str(++n);
    indexOf = n;
    return key;
}

void plistDict::appendScalar(const String& type, const String& text) {
    if (!CheckArray()) return;
    const String key = nextElementKey();
    types.setValue(key, type);
    values.setValue(key, text);
}

void plistDict::appendContainer(bool array) {
    if (!CheckArray()) return;
    const String key = nextElementKey();
    types.setValue(key, array ? "array" : "dict");
    appendChildNode(key, array);
}

void plistDict::AppendInteger(int32_t value) {
    appendScalar("integer", pf::Str(value));
}
void plistDict::AppendDict() {
    appendContainer(false);
}
void plistDict::AppendArray() {
    appendContainer(true);
}
void plistDict::AppendBoolean(bool value) {
    appendScalar("boolean", value ? "true" : "false");
}
void plistDict::AppendDouble(double value) {
    // No number (infinity, NaN) is stored as SetDouble stores it, so that it reads back as 0.
    appendScalar("real", std::isfinite(value) ? shortestDoubleText(value) : realText(value));
}
void plistDict::AppendString(const String& value) {
    appendScalar("string", value);
}
void plistDict::AppendData(const String& value) {
    appendScalar("data", value);
}

void plistDict::AppendDate(const pf::Date& value) {
    appendScalar("date", pf::Str(static_cast<int32_t>(value.Year())) + "-" +
                             MakeTwo(value.Month()) + "-" + MakeTwo(value.Day()) + "T" +
                             MakeTwo(value.Hour()) + ":" + MakeTwo(value.Minute()) + ":" +
                             MakeTwo(value.Second()) + "Z");
}

// ---------------------------------------------------------------------------------------------
// Errors

void plistDict::SetError(bool isError, const String& message) {
    if (!rootClass) return;
    rootClass->error = isError;
    rootClass->errorMessage = message;
    if (isError && rootClass->debug) pf::MsgBox(message);
}

// ---------------------------------------------------------------------------------------------
// Removing

void plistDict::Remove(const pf::Variant& key) {
    if (key.IsNumeric()) {
        removeIndex(key.IntegerValue());
    } else {
        removeKey(key.StringValue());
    }
}

void plistDict::detachChildren(const String& key) {
    auto& names = childrenNames.vector();
    auto& nodes = children.vector();
    for (std::size_t i = names.size(); i-- > 1;) {
        if (names[i] == key) {
            childIndexValid_ = false;
            retire(std::move(nodes[i]));
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void plistDict::removeKey(const String& key) {
    if (!Exists(key)) return;
    values.Remove(key);
    types.Remove(key);
    detachChildren(key);
}

void plistDict::removeIndex(int32_t n) {
    if (!CheckArray()) return;
    const int32_t oldCount = count();
    if (n < 0 || n > oldCount - 1) {
        SetError(true, "Subscript out of range");
        return;
    }
    detachChildren(pf::Str(n));
    // Each later element takes the number before its own, in place, so the order stays; its search
    // flag goes with it.
    auto renumbered = [n, oldCount](const String& key, String& to) {
        int32_t j = 0;
        if (!elementNumber(key, j) || j < n || j > oldCount - 1) {
            to = key;
            return true;
        }
        if (j == n) return false;
        to = pf::Str(j - 1);
        return true;
    };
    String to;
    pf::StringDictionary newTypes;
    pf::StringDictionary newValues;
    pf::StringBoolDictionary newSearched;
    for (const auto& [key, type] : types)
        if (renumbered(key, to)) newTypes.setValue(to, type);
    for (const auto& [key, value] : values)
        if (renumbered(key, to)) newValues.setValue(to, value);
    for (const auto& [key, flag] : searched)
        if (renumbered(key, to)) newSearched.setValue(to, flag);
    types = std::move(newTypes);
    values = std::move(newValues);
    searched = std::move(newSearched);
    auto& names = childrenNames.vector();
    auto& nodes = children.vector();
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (renumbered(names[i], to) && !to.equalsExact(names[i])) {
            childIndexValid_ = false;
            names[i] = to;
            if (nodes[i]) nodes[i]->name = to;
        }
    }
}

void plistDict::removeMoved(const String& key) {
    int32_t n = 0;
    if (isArray && elementNumber(key, n)) {
        removeIndex(n);
    } else {
        removeKey(key);
    }
}

// ---------------------------------------------------------------------------------------------
// Moving, copying, renaming, paths

String plistDict::AbsolutePath() {
    path = ":" + name;
    BuildPath(parent, path);
    return path;
}

void plistDict::BuildPath(plistDict* node, const String& pathSoFar) {
    path = pathSoFar;
    for (; node; node = node->parent) {
        if (node->name == "root") {
            path = ":root" + path;
            return;
        }
        path = ":" + node->name + path;
    }
}

bool plistDict::isWithin(const plistDict& ancestor) const {
    for (const plistDict* n = this; n; n = n->parent)
        if (n == &ancestor) return true;
    return false;
}

void plistDict::Move(const String& key, const pf::Ref<plistDict>& destination, bool remove,
                     const String& newName) {
    moveEntry(key, destination.get(), remove, newName);
}

void plistDict::Move(const String& key, const pf::Ref<plistDict>& destination) {
    moveEntry(key, destination.get(), true, String());
}

void plistDict::Copy(const String& key, const pf::Ref<plistDict>& destination) {
    moveEntry(key, destination.get(), false, String());
}

void plistDict::Rename(const String& key, const String& newName) {
    SetError(false, String());
    if (Exists(newName)) {
        SetError(true, "Key " + newName + " already exists.");
        return;
    }
    moveEntry(key, this, true, newName);
}

void plistDict::moveEntry(const String& key, plistDict* destination, bool remove,
                          const String& newName) {
    SetError(false, String());
    if (!destination) {
        SetError(true, "Destination is nil");
        return;
    }
    if (!Exists(key)) {
        SetError(true, "Source does not exist.");
        return;
    }
    const String newKey = newName.isEmpty() ? key : newName;
    // Onto its own entry: there is nothing to copy, and the entry must stay.
    if (destination == this && !isArray && newKey == key) return;
    if (isContainerType(GetType(key).view())) {
        const plistDict* source = childNamed(key);
        if (source && destination->isWithin(*source)) {
            SetError(true, "Destination is inside the source");
            return;
        }
    }
    if (!copyEntry(key, *destination, newKey, false)) {
        SetError(true, key + " was not copied whole");
        return;
    }
    if (remove) removeMoved(key);
}

bool plistDict::copyEntry(const String& key, plistDict& destination, const String& newKey,
                          bool fromSnapshot) {
    const String type = GetType(key);
    if (!isContainerType(type.view())) return copyScalar(key, type, destination, newKey);

    const bool array = type == "array";
    plistDict* target = nullptr;
    if (destination.isArray) {
        if (array) {
            destination.AppendArray();
        } else {
            destination.AppendDict();
        }
        target = destination.childNamed(pf::Str(destination.indexOf));
    } else {
        // An existing container of that name takes the entries in; a scalar there refuses them.
        if (array) {
            destination.AddArray(newKey);
        } else {
            destination.AddChild(newKey);
        }
        if (isContainerType(destination.GetType(newKey).view()))
            target = destination.childNamed(newKey);
    }
    if (!target) return false;
    plistDict* source = childNamed(key);
    if (!source) return true;
    // The entries are read from a copy taken first, so that a target above the source cannot feed
    // the walk.
    std::unique_ptr<plistDict> taken = fromSnapshot ? nullptr : source->snapshot();
    plistDict& from = taken ? *taken : *source;
    bool whole = true;
    const int32_t n = from.count();
    for (int32_t i = 0; i < n; ++i) {
        const String entry = from.types.Key(i);
        whole = from.copyEntry(entry, *target, entry, true) && whole;
    }
    return whole;
}

bool plistDict::copyScalar(const String& key, const String& type, plistDict& destination,
                           const String& newKey) {
    const bool append = destination.isArray;
    auto allowed = [&](const char* wanted) {
        return append || destination.CheckType(newKey, wanted) != 0;
    };
    if (type == "string") {
        const String text = GetString(key);
        if (!allowed("string")) return false;
        append ? destination.AppendString(text) : destination.SetString(newKey, text);
    } else if (type == "boolean") {
        const bool value = GetBoolean(key);
        if (!allowed("boolean")) return false;
        append ? destination.AppendBoolean(value) : destination.SetBoolean(newKey, value);
    } else if (type == "real") {
        const double value = GetDouble(key);
        if (!allowed("real")) return false;
        append ? destination.AppendDouble(value) : destination.SetDouble(newKey, value);
    } else if (type == "integer") {
        const int32_t value = GetInteger(key);
        if (!allowed("integer")) return false;
        append ? destination.AppendInteger(value) : destination.SetInteger(newKey, value);
    } else if (type == "data") {
        const String text = GetString(key);
        append ? destination.AppendData(text) : destination.SetData(newKey, text);
    } else if (type == "date") {
        const pf::Date value = GetDate(key);
        if (!allowed("date")) return false;
        append ? destination.AppendDate(value) : destination.SetDate(newKey, value);
    } else {
        return false;
    }
    return true;
}

std::unique_ptr<plistDict> plistDict::snapshot() {
    auto copy = std::make_unique<plistDict>();
    copy->constructor();
    copy->name = name;
    copy->isArray = isArray;
    MoveFirst();
    while (!eof) {
        const String key = CurrentKey();
        if (eof) break;
        const String type = GetType(key);
        copy->types.setValue(key, type);
        if (const String* value = values.find(key)) copy->values.setValue(key, *value);
        if (plistDict* c = isContainerType(type.view()) ? childNamed(key) : nullptr) {
            std::unique_ptr<plistDict> sub = c->snapshot();
            sub->parent = copy.get();
            copy->childrenNames.Append(key);
            copy->children.Append(std::move(sub));
        }
        MoveNext();
    }
    return copy;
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

// ---------------------------------------------------------------------------------------------
// Colours and string lists

void plistDict::SetColor(const String& key, pf::Color colour) {
    if (CheckType(key, "string") == 0) return;
    values.setValue(key, colourText(colour));
    types.setValue(key, "string");
    searched.setValue(key, false);
}

pf::Color plistDict::GetColor(const String& key) {
    return GetColor(key, pf::Color());
}

pf::Color plistDict::GetColor(const String& key, pf::Color defaultColour) {
    if (!Exists(key)) SetColor(key, defaultColour);
    const String type = GetType(key);
    if (type == "string") {
        const String text = GetValue(key);
        return pf::RGB(colourPart(pf::Left(text, 2)), colourPart(pf::Mid(text, 3, 2)),
                       colourPart(pf::Right(text, 2)));
    }
    SetError(true, "Type Mismatch: " + key + " is a " + type);
    return pf::Color();
}

void plistDict::AppendColor(pf::Color colour) {
    appendScalar("string", colourText(colour));
}

plistDict* plistDict::recordNode(const String& key) {
    if (!Exists(key)) AddChild(key);
    const String type = GetType(key);
    if (!isContainerType(type.view())) {
        SetError(true, "Type Mismatch: " + key + " is a " + type);
        return nullptr;
    }
    if (plistDict* node = childNamed(key)) return node;
    return appendChildNode(key, type == "array");
}

plistDict* plistDict::freshRecord(const String& key) {
    removeKey(key);
    AddChild(key);
    searched.setValue(key, false);
    return childNamed(key);
}

void plistDict::SetList(const String& key, const pf::Array<String>& items, int32_t firstIndex,
                        int32_t lastIndex) {
    int32_t start = 0;
    int32_t end = 0;
    listRange(items, firstIndex, lastIndex, start, end);
    plistDict* array = nullptr;
    if (isArray) {
        // In an array the elements stay numbered 0 to count - 1: an element is replaced where it
        // stands, the next number appends, and any other key is refused.
        int32_t n = 0;
        const int32_t elements = count();
        if (!elementNumber(key, n) || n > elements) {
            SetError(true, "Subscript out of range");
            return;
        }
        SetError(false, String());
        if (n == elements) {
            AppendArray();
            array = childNamed(pf::Str(indexOf));
        } else {
            values.Remove(key);
            detachChildren(key);
            types.setValue(key, "array");
            array = appendChildNode(key, true);
        }
    } else {
        removeKey(key);
        if (!AddArray(key)) return;
        array = childNamed(key);
    }
    if (!array) return;
    searched.setValue(key, false);
    for (int32_t i = start; i <= end; ++i)
        array->AppendString(items(i));
}

void plistDict::GetList(const String& key, pf::Array<String>& items, int32_t base) {
    pf::Array<String> stored;
    if (base != 0) stored.Append(String());
    if (plistDict* node = recordNode(key)) {
        // Taken once: reading a missing element stores it and raises the count.
        const int32_t n = node->count();
        for (int32_t i = 0; i < n; ++i)
            stored.Append(node->GetString(pf::Str(i)));
    }
    items = std::move(stored);
}

void plistDict::AppendList(const pf::Array<String>& items, int32_t firstIndex, int32_t lastIndex) {
    if (!CheckArray()) return;
    int32_t start = 0;
    int32_t end = 0;
    listRange(items, firstIndex, lastIndex, start, end);
    AppendArray();
    plistDict* element = childNamed(pf::Str(indexOf));
    if (!element) return;
    for (int32_t i = start; i <= end; ++i)
        element->AppendString(items(i));
}
