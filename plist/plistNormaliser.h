#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pf {
class TextInputStream;
}

// Lays out the text of a property list that another writer made as the writer does, one element
// per line: every element on a line of its own, also where blanks separate elements, and no
// blank lines or blanks outside values. A value's text, from its opening tag to its closing tag,
// passes unchanged, over several lines too, CDATA sections in it whole; so does a comment, a
// processing instruction or a CDATA section outside values, on lines of its own. The reader then
// takes such a file as the writer's own form, and still sees whatever it cannot take as written
// (text outside elements, tags with attributes).
//
// It reads its source line by line and holds one source line and the line it hands out.
class plistNormaliser {
public:
    // A CDATA section's start and end: its text is a value's, never markup.
    static constexpr std::string_view kCdataStart = "<![CDATA[";
    static constexpr std::string_view kCdataEnd = "]]>";

    // The next line of `source` laid out; false at its end. The lines come from one source.
    bool nextLine(pf::TextInputStream& source, std::string& line);

    // From now on the stream's lines are read laid out.
    static void apply(pf::TextInputStream& stream);

private:
    // Where the text goes on at the start of the next piece.
    enum class Mode {
        Between,      // outside any value
        Value,        // in a value's text, up to its closing tag
        Comment,      // in a comment that goes on over lines
        Instruction,  // in a processing instruction that goes on over lines
        Markup,       // in a tag or declaration that goes on over lines
        Cdata,        // in a CDATA section outside any value that goes on over lines
    };

    bool nextPiece(std::string& out);
    // The common line: nothing but one element in the writer's form ("<key>a</key>", "<dict>",
    // "</array>", "<true/>") from at_. False for anything else, which element() lays out.
    bool wholeElement(std::string& out);
    bool element(std::string& out);
    // The open value's text on this line, after its tag as the line has it from `from`, or after
    // `head` (the tag made tidy).
    bool valueText(std::string& out, std::size_t from, std::string head);
    // The line up to `end` (searched from `from`) or whole.
    bool passUntil(std::string& out, std::string_view end, std::size_t from);
    // Position of the closing tag of the open value at or after `from`, and the position after
    // it; npos when the line holds none. Nothing in a CDATA section, comment or processing
    // instruction is a tag.
    std::size_t findClose(std::size_t from, std::size_t& after);
    // End of the markup that starts at `from` (its ">"), npos when it goes on past the line.
    std::size_t markupEnd(std::size_t from) const;
    bool blankFrom(std::size_t at) const;
    // Hands out the line's bytes from `from` to `to`; nothing but blanks may follow them on the
    // line, or the line goes on at `to`.
    void take(std::string& out, std::size_t from, std::size_t to);
    // The line goes on at `at`, or is done when only blanks are left.
    void goOnAt(std::size_t at);

    std::string line_;
    std::size_t at_ = 0;
    bool haveLine_ = false;
    Mode mode_ = Mode::Between;
    // The element name of the open value, as its opening tag has it.
    std::string valueName_;
    // The end of the CDATA section, comment or processing instruction that the open value's text
    // is in, which goes on past the line; empty when none.
    std::string_view valueSkipUntil_;
};
