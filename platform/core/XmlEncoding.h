#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TextDecoder.h"

namespace pf {

// What the start of an XML text says of its encoding: a byte-order mark, else the form of its
// first characters "<?" (16 or 32 bits wide), else the encoding that its declaration
// (<?xml version="1.0" encoding="..."?>) names, else UTF-8. Blanks (space, tab, CR, LF) before
// the first characters or the declaration are passed over, as hand edits leave them.
class XmlEncoding {
public:
    // What `head`, the first bytes of a text, say.
    static XmlEncoding of(std::string_view head);

    // Makes the declaration at the start of `text` (UTF-8) name UTF-8 where it names another
    // encoding, and stand first where blanks stood before it (a reader takes it only there); one
    // that is not well-formed (a stray character in it, its parts out of order) becomes
    // <?xml version="1.0" encoding="UTF-8"?>. The rest of the text stays as it is. True when it
    // changed.
    static bool declareUtf8(std::string& text);

    // The encoding to read the text in; none when the declaration names one that TextDecoder
    // does not read.
    std::optional<TextDecoder::Encoding> encoding;
    // The encoding's name as the text gives it: the declaration's (printable ASCII only, at most
    // 64 characters), else the mark's or the form's ("UTF-16LE"), else "UTF-8".
    std::string name;
    // The length of the byte-order mark, which is no part of the text.
    std::size_t markSize = 0;
};

}  // namespace pf
