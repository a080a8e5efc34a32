#include "plist/plistNormaliser.h"

#include <cstring>
#include <memory>
#include <utility>

#include "platform/core/String.h"
#include "platform/io/TextInputStream.h"

namespace {

constexpr std::size_t npos = std::string::npos;

// What a value's text may hold that is no tag, though it holds "<" or ">": its start and end.
constexpr std::pair<std::string_view, std::string_view> kSkippedInValues[] = {
    {plistNormaliser::kCdataStart, plistNormaliser::kCdataEnd},
    {"<!--", "-->"},
    {"<?", "?>"},
};

// Blanks between elements: spaces, tabs and the other control characters the reader strips.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Elements that hold elements, not text: each of their tags goes on a line of its own.
bool isContainer(std::string_view name) {
    if (name.size() == 4) return pf::equalsAsciiNoCase(name, "dict");
    return name.size() == 5 &&
           (pf::equalsAsciiNoCase(name, "array") || pf::equalsAsciiNoCase(name, "plist"));
}

// A tag ("<...>") without blanks before its ">" or "/>".
std::string tidyTag(std::string_view tag) {
    std::string_view inner = tag.substr(1, tag.size() - 2);
    while (!inner.empty() && isBlank(inner.back()))
        inner.remove_suffix(1);
    const bool selfClosed = !inner.empty() && inner.back() == '/';
    if (selfClosed) {
        inner.remove_suffix(1);
        while (!inner.empty() && isBlank(inner.back()))
            inner.remove_suffix(1);
    }
    std::string tidy = "<";
    tidy.append(inner);
    if (selfClosed) tidy += '/';
    tidy += '>';
    return tidy;
}

// The element name of a tidy tag: after "<" or "</", up to a blank, "/" or ">".
std::string_view nameOf(std::string_view tag) {
    std::size_t from = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
    std::size_t to = from;
    while (to < tag.size() && !isBlank(tag[to]) && tag[to] != '/' && tag[to] != '>')
        ++to;
    return tag.substr(from, to - from);
}

}  // namespace

void plistNormaliser::apply(pf::TextInputStream& stream) {
    auto normaliser = std::make_shared<plistNormaliser>();
    stream.SetLineFilter([normaliser](pf::TextInputStream& own, std::string& line) {
        return normaliser->nextLine(own, line);
    });
}

bool plistNormaliser::nextLine(pf::TextInputStream& source, std::string& line) {
    for (;;) {
        if (!haveLine_) {
            if (source.EndOfFile()) return false;
            line_ = source.ReadLineBytes();
            at_ = 0;
            haveLine_ = true;
        }
        if (nextPiece(line)) return true;
    }
}

bool plistNormaliser::nextPiece(std::string& out) {
    switch (mode_) {
        case Mode::Value:
            return valueText(out, at_, std::string());
        case Mode::Comment:
            return passUntil(out, "-->", at_);
        case Mode::Instruction:
            return passUntil(out, "?>", at_);
        case Mode::Markup:
            return passUntil(out, ">", at_);
        case Mode::Cdata:
            return passUntil(out, kCdataEnd, at_);
        case Mode::Between:
            break;
    }
    const std::size_t size = line_.size();
    const char* const text = line_.data();
    while (at_ < size && isBlank(text[at_]))
        ++at_;
    if (at_ >= size) {
        haveLine_ = false;
        return false;
    }
    return wholeElement(out) || element(out);
}

bool plistNormaliser::wholeElement(std::string& out) {
    const char* const text = line_.data();
    const std::size_t size = line_.size();
    const std::size_t start = at_;
    if (size - start < 3 || text[start] != '<' || text[start + 1] == '!' || text[start + 1] == '?')
        return false;
    const auto* gt = static_cast<const char*>(std::memchr(text + start, '>', size - start));
    if (!gt) return false;
    std::size_t end = static_cast<std::size_t>(gt - text) + 1;
    if (text[start + 1] == '/' || gt[-1] == '/') {
        // A closing or self-closed tag, no blank before its end.
        if (isBlank(gt[-1]) || (gt[-1] == '/' && isBlank(gt[-2]))) return false;
    } else {
        // A blank before ">" is for the long way, and so is "<>"; a tag with attributes finds no
        // closing tag of its whole text and goes there too.
        if (isBlank(gt[-1]) || end - start == 2) return false;
        const std::string_view name(text + start + 1, end - start - 2);
        if (!isContainer(name)) {
            // A value: the next tag on the line is its closing tag.
            const auto* lt = static_cast<const char*>(std::memchr(gt, '<', size - (end - 1)));
            if (!lt) return false;
            const std::size_t close = static_cast<std::size_t>(lt - text);
            end = close + name.size() + 3;
            if (end > size || lt[1] != '/' || text[end - 1] != '>' ||
                (std::memcmp(lt + 2, name.data(), name.size()) != 0 &&
                 !pf::equalsAsciiNoCase(std::string_view(lt + 2, name.size()), name)))
                return false;
        }
    }
    if (!blankFrom(end)) return false;
    take(out, start, end);
    return true;
}

bool plistNormaliser::element(std::string& out) {
    const std::size_t start = at_;
    const std::string_view rest = std::string_view(line_).substr(start);
    if (rest.front() != '<') {
        // Text outside any element: a line of its own, which the reader does not take as written.
        std::size_t end = line_.find('<', start);
        if (end == npos) end = line_.size();
        while (end > start && isBlank(line_[end - 1]))
            --end;
        take(out, start, end);
        return true;
    }
    // Text outside elements, which the reader does not take as written; never cut.
    if (rest.starts_with(kCdataStart)) {
        mode_ = Mode::Cdata;
        return passUntil(out, kCdataEnd, start + kCdataStart.size());
    }
    // Comments and processing instructions: the reader skips them, wherever they stand.
    if (rest.substr(0, 4) == "<!--") {
        mode_ = Mode::Comment;
        return passUntil(out, "-->", start + 4);
    }
    if (rest.substr(0, 2) == "<?") {
        mode_ = Mode::Instruction;
        return passUntil(out, "?>", start + 2);
    }
    const std::size_t end = rest.substr(0, 2) == "<!" ? markupEnd(start) : line_.find('>', start);
    if (end == npos) {
        // A tag that goes on over lines: its lines as they stand, up to its end.
        mode_ = Mode::Markup;
        take(out, start, line_.size());
        return true;
    }
    const std::string_view tag = rest.substr(0, end + 1 - start);
    // Blanks before ">" or "/>" go (the reader takes the tag's text as its name).
    const bool tidy = !isBlank(tag[tag.size() - 2]) &&
                      !(tag[tag.size() - 2] == '/' && isBlank(tag[tag.size() - 3]));
    const std::string_view name = nameOf(tag);
    const bool selfClosed = tidy ? tag[tag.size() - 2] == '/' : tidyTag(tag).ends_with("/>");
    const bool opensValue =
        !name.empty() && tag[1] != '/' && tag[1] != '!' && !selfClosed && !isContainer(name);
    if (!opensValue) {
        if (tidy) {
            take(out, start, end + 1);
        } else {
            out = tidyTag(tag);
            goOnAt(end + 1);
        }
        return true;
    }
    valueName_.assign(name);
    valueSkipUntil_ = {};
    mode_ = Mode::Value;
    at_ = end + 1;
    return valueText(out, start, tidy ? std::string() : tidyTag(tag));
}

bool plistNormaliser::valueText(std::string& out, std::size_t from, std::string head) {
    std::size_t after = 0;
    const std::size_t close = findClose(at_, after);
    if (close == npos) {
        if (head.empty()) {
            take(out, from, line_.size());
        } else {
            out = std::move(head);
            out.append(line_, at_);
            haveLine_ = false;
        }
        return true;
    }
    mode_ = Mode::Between;
    if (head.empty() && after - close == valueName_.size() + 3) {
        take(out, from, after);
        return true;
    }
    if (head.empty()) {
        out.assign(line_, from, close - from);
    } else {
        out = std::move(head);
        out.append(line_, at_, close - at_);
    }
    out.append("</").append(valueName_).append(">");
    goOnAt(after);
    return true;
}

bool plistNormaliser::passUntil(std::string& out, std::string_view end, std::size_t from) {
    const std::size_t at = line_.find(end, from);
    if (at == npos) {
        take(out, at_, line_.size());
        return true;
    }
    mode_ = Mode::Between;
    take(out, at_, at + end.size());
    return true;
}

std::size_t plistNormaliser::findClose(std::size_t from, std::size_t& after) {
    const std::string_view text(line_);
    for (std::size_t p = from;;) {
        if (!valueSkipUntil_.empty()) {
            const std::size_t end = text.find(valueSkipUntil_, p);
            if (end == npos) return npos;
            p = end + valueSkipUntil_.size();
            valueSkipUntil_ = {};
        }
        const std::size_t lt = text.find('<', p);
        if (lt == npos) return npos;
        p = lt + 1;
        const std::string_view at = text.substr(lt);
        for (const auto& [start, end] : kSkippedInValues) {
            if (at.starts_with(start)) {
                valueSkipUntil_ = end;
                p = lt + start.size();
                break;
            }
        }
        if (!valueSkipUntil_.empty() || at.size() < 2 || at[1] != '/') continue;
        std::size_t q = lt + 2;
        if (!pf::equalsAsciiNoCase(text.substr(q, valueName_.size()), valueName_)) continue;
        q += valueName_.size();
        while (q < text.size() && isBlank(text[q]))
            ++q;
        if (q < text.size() && text[q] == '>') {
            after = q + 1;
            return lt;
        }
    }
}

std::size_t plistNormaliser::markupEnd(std::size_t from) const {
    // Quoted texts and bracketed parts ("[...]") may hold a ">".
    char quote = 0;
    int depth = 0;
    for (std::size_t i = from + 2; i < line_.size(); ++i) {
        const char c = line_[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (depth > 0) --depth;
        } else if (depth == 0 && (c == '"' || c == '\'')) {
            quote = c;
        } else if (depth == 0 && c == '>') {
            return i;
        }
    }
    return npos;
}

bool plistNormaliser::blankFrom(std::size_t at) const {
    for (std::size_t i = at; i < line_.size(); ++i)
        if (!isBlank(line_[i])) return false;
    return true;
}

void plistNormaliser::take(std::string& out, std::size_t from, std::size_t to) {
    if (to < line_.size() && !blankFrom(to)) {
        out.assign(line_, from, to - from);
        at_ = to;
        return;
    }
    // The rest of the line: its bytes are handed out, not copied.
    if (from > 0) std::memmove(line_.data(), line_.data() + from, to - from);
    line_.resize(to - from);
    out = std::move(line_);
    line_.clear();
    haveLine_ = false;
}

void plistNormaliser::goOnAt(std::size_t at) {
    at_ = at;
    if (blankFrom(at)) haveLine_ = false;
}
