#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// Turns text in one of the encodings a file may come in into UTF-8, piece by piece: a character
// cut between two pieces is decoded whole with the next one. What is no character of the
// encoding is a stray: in UTF-8, each byte that starts no character (a hand edit in another
// encoding, a character still cut at the end) is read as the windows-1252 character of that
// byte, where such bytes almost always come from; in UTF-16 and UTF-32, each lone surrogate,
// code beyond U+10FFFF or character still cut at the end becomes U+FFFD.
class TextDecoder {
public:
    enum class Encoding {
        Utf8,
        Latin1,
        // ISO-8859-15: Latin-1 with the euro sign and seven other letters in place of signs.
        Latin9,
        Windows1252,
        Utf16LE,
        Utf16BE,
        Utf32LE,
        Utf32BE
    };

    explicit TextDecoder(Encoding encoding) : encoding_(encoding) {}

    // The encoding a name stands for, as the registered names and their usual aliases spell it,
    // letter case ignored, and "-" and "_" too ("utf8", "ISO_8859_1"): "UTF-8", "US-ASCII" (read
    // as UTF-8, of which it is a part), "ISO-8859-1" ("latin1", "latin-1", "iso-latin-1", ...),
    // "ISO-8859-15" ("latin9", ...), "windows-1252" ("cp1252"), "UTF-16", "UTF-16LE", "UTF-16BE",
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
    // The same for the piece that `text` holds from `from` on, decoded where it stands: UTF-8
    // that holds no stray and ends whole is left as it is, without a copy.
    void decodeInPlace(std::string& text, std::size_t from, bool last);

    Encoding encoding() const { return encoding_; }
    // How many strays the text decoded so far held.
    std::size_t strays() const { return strays_; }

private:
    void decodeUtf8(std::string_view bytes, std::string& out, bool last);
    void decodeUnits(std::string_view bytes, std::string& out, bool last);
    // Appends a code point that is a character; anything else as U+FFFD, a stray.
    void appendCharacter(std::string& out, char32_t cp);

    Encoding encoding_;
    // The start of a character that the last piece ended in.
    std::string cut_;
    // A high surrogate waiting for its low one (UTF-16); 0 when none.
    char32_t highSurrogate_ = 0;
    std::size_t strays_ = 0;
};

}  // namespace pf
