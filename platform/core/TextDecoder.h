#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// Turns text in one of the encodings a file may come in into UTF-8, piece by piece: a character
// cut between two pieces is decoded whole with the next one. What is no character of the
// encoding (a byte sequence it does not have, a lone surrogate, a code beyond U+10FFFF, a
// character still cut at the end) becomes U+FFFD. UTF-8 passes through unchanged.
class TextDecoder {
public:
    enum class Encoding { Utf8, Latin1, Windows1252, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

    explicit TextDecoder(Encoding encoding) : encoding_(encoding) {}

    // The encoding a name stands for, as the registered names and their usual aliases spell it,
    // letter case ignored: "UTF-8", "US-ASCII" (read as UTF-8, of which it is a part),
    // "ISO-8859-1" ("latin1", ...), "windows-1252" ("cp1252"), "UTF-16", "UTF-16LE", "UTF-16BE",
    // "UTF-32", "UTF-32LE", "UTF-32BE" ("UTF-16" and "UTF-32" without a byte-order mark are
    // big-endian). None for any other name.
    static std::optional<Encoding> named(std::string_view name);

    // The byte-order mark that `bytes` start with, if any: its encoding and its length in bytes.
    struct ByteOrderMark {
        Encoding encoding;
        std::size_t size;
    };
    static std::optional<ByteOrderMark> byteOrderMark(std::string_view bytes);

    // The UTF-8 form of `bytes`, the text that follows the pieces decoded before; `last` ends the
    // text.
    std::string decode(std::string_view bytes, bool last);

    Encoding encoding() const { return encoding_; }

private:
    void decodeUnits(std::string_view bytes, std::string& out, bool last);

    Encoding encoding_;
    // The start of a character that the last piece ended in.
    std::string cut_;
    // A high surrogate waiting for its low one (UTF-16); 0 when none.
    char32_t highSurrogate_ = 0;
};

}  // namespace pf
