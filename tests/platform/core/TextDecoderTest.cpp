/*
 * Checks TextDecoder, which turns bytes in one of a few encodings into UTF-8 and counts what was
 * no character. One table of cases drives two tests. The first decodes each case in a single final
 * call. The second cuts each case at every position into two non-final pieces plus a final empty
 * one, so the decoder must carry an unfinished character, and its stray count, across calls.
 * Encoding names and byte-order marks are checked from their own tables.
 */
#include "platform/core/TextDecoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using pf::TextDecoder;
using Encoding = TextDecoder::Encoding;

namespace {

struct DecodeCase {
    const char* name;
    Encoding encoding;
    std::string bytes;
    std::string text;
    // What was no character of the encoding.
    std::size_t strays = 0;
};

// Undefined windows-1252 codes are not strays: the free-codes row keeps its count at 0. In the
// UTF-16 and UTF-32 rows, each bad unit becomes the same three-byte sequence and counts one stray;
// such units are a lone surrogate, a trailing odd byte or a value past the last code point. In the
// UTF-8 rows, each byte of a bad sequence counts on its own, so nine such bytes count nine.
const DecodeCase kDecodeCases[] = {
    {"latin-1", Encoding::Latin1, "ann\xE9 \xFF\x80", "ann\xC3\xA9 \xC3\xBF\xC2\x80"},
    {"latin-9", Encoding::Latin9, "\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE \xE9\xA3\xA5",
     "\xE2\x82\xAC\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC5\x92\xC5\x93\xC5\xB8 "
     "\xC3\xA9\xC2\xA3\xC2\xA5"},
    {"windows-1252 high letters", Encoding::Windows1252, "ann\xE9 \x80 \x9F \x8A \xA0 \xFF",
     "ann\xC3\xA9 \xE2\x82\xAC \xC5\xB8 \xC5\xA0 \xC2\xA0 \xC3\xBF"},
    {"windows-1252 free codes", Encoding::Windows1252, "\x81\x8D\x8F\x90\x9D",
     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    {"utf-16le", Encoding::Utf16LE, std::string("a\0\xE9\0\xAC\x20", 6), "a\xC3\xA9\xE2\x82\xAC"},
    {"utf-16be", Encoding::Utf16BE, std::string("\0a\0\xE9\x20\xAC", 6), "a\xC3\xA9\xE2\x82\xAC"},
    {"utf-16 pair", Encoding::Utf16BE, std::string("\xD8\x3D\xDE\x00", 4), "\xF0\x9F\x98\x80"},
    {"utf-16 lone high", Encoding::Utf16BE, std::string("\xD8\x3D\0a", 4),
     "\xEF\xBF\xBD"
     "a",
     1},
    {"utf-16 lone low", Encoding::Utf16LE, std::string("\x00\xDCz\0", 4), "\xEF\xBF\xBDz", 1},
    {"utf-16 high at the end", Encoding::Utf16LE, "\x3D\xD8", "\xEF\xBF\xBD", 1},
    {"utf-16 odd byte at the end", Encoding::Utf16LE, std::string("a\0b", 3), "a\xEF\xBF\xBD", 1},
    {"utf-32le", Encoding::Utf32LE, std::string("\x00\xF6\x01\x00", 4), "\xF0\x9F\x98\x80"},
    {"utf-32be beyond the last", Encoding::Utf32BE, std::string("\0\x11\0\0\0\0\0a", 8),
     "\xEF\xBF\xBD"
     "a",
     1},
    {"utf-32be surrogate", Encoding::Utf32BE, std::string("\0\0\xD8\0", 4), "\xEF\xBF\xBD", 1},
    {"utf-8 as it is", Encoding::Utf8, "ann\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
     "ann\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    // Bytes that start no character: a hand edit in windows-1252 (or Latin-1) under UTF-8.
    {"utf-8 strays", Encoding::Utf8, "jos\xE9 \x80\xFF \xC3\xA9\x93",
     "jos\xC3\xA9 \xE2\x82\xAC\xC3\xBF \xC3\xA9\xE2\x80\x9C", 4},
    {"utf-8 overlong, surrogate and beyond the last", Encoding::Utf8,
     "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80",
     "\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\xE2\x82\xAC\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC", 9},
    {"utf-8 character cut at the end", Encoding::Utf8, "a\xE2\x82", "a\xC3\xA2\xE2\x80\x9A", 2},
};

}  // namespace

TEST(TextDecoder, EachEncodingToUtf8) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        TextDecoder decoder(c.encoding);
        // Passing true marks this piece as the last, so anything still held back is written out
        // and counted now.
        EXPECT_EQ(decoder.decode(c.bytes, true), c.text);
        EXPECT_EQ(decoder.strays(), c.strays);
    }
}

// Cut anywhere into two pieces, a text decodes as it does whole.
TEST(TextDecoder, APieceEndingInsideACharacterGoesOnWithTheNext) {
    for (const DecodeCase& c : kDecodeCases) {
        // cut runs up to the size inclusive, so an empty first or empty second piece is tried as
        // well.
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(cut));
            TextDecoder decoder(c.encoding);
            std::string text = decoder.decode(c.bytes.substr(0, cut), false);
            text += decoder.decode(c.bytes.substr(cut), false);
            // Only this final empty call may settle a character left open by the pieces. Because
            // the stray count must equal the whole-text count, a held-back byte may be counted
            // neither early nor twice.
            text += decoder.decode("", true);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(decoder.strays(), c.strays);
        }
    }
}

TEST(TextDecoder, EncodingsByName) {
    const struct {
        const char* name;
        std::optional<Encoding> encoding;
    } cases[] = {
        {"UTF-8", Encoding::Utf8},
        {"utf-8", Encoding::Utf8},
        {"US-ASCII", Encoding::Utf8},
        {"ISO-8859-1", Encoding::Latin1},
        {"iso-8859-1", Encoding::Latin1},
        {"latin1", Encoding::Latin1},
        {"windows-1252", Encoding::Windows1252},
        {"CP1252", Encoding::Windows1252},
        {"UTF-16", Encoding::Utf16BE},
        {"utf-16le", Encoding::Utf16LE},
        {"UTF-16BE", Encoding::Utf16BE},
        {"UTF-32", Encoding::Utf32BE},
        {"UTF-32LE", Encoding::Utf32LE},
        {"latin-1", Encoding::Latin1},
        {"iso-latin-1", Encoding::Latin1},
        {"ISO_8859_1", Encoding::Latin1},
        {"iso8859-1", Encoding::Latin1},
        {"ISO-8859-15", Encoding::Latin9},
        {"iso_8859-15", Encoding::Latin9},
        {"Latin-9", Encoding::Latin9},
        {"UTF_8", Encoding::Utf8},
        {"utf8", Encoding::Utf8},
        {"Windows_1252", Encoding::Windows1252},
        {"UTF16LE", Encoding::Utf16LE},
        {"Shift_JIS", std::nullopt},
        {"ISO-8859-2", std::nullopt},
        {"ISO-8859-1 ", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    // Names match regardless of letter case and of hyphen, underscore or none between the parts.
    // Bare "UTF-16" and "UTF-32" mean big-endian, and US-ASCII maps to Utf8. A trailing blank, an
    // empty name or an unsupported charset gives nullopt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextDecoder::named(c.name), c.encoding);
    }
}

TEST(TextDecoder, ByteOrderMarks) {
    const struct {
        std::string bytes;
        std::optional<Encoding> encoding;
        std::size_t size;
    } cases[] = {
        {"\xEF\xBB\xBF<", Encoding::Utf8, 3},
        {std::string("\xFF\xFE<\0", 4), Encoding::Utf16LE, 2},
        {std::string("\xFE\xFF\0<", 4), Encoding::Utf16BE, 2},
        {std::string("\xFF\xFE\0\0", 4), Encoding::Utf32LE, 4},
        {std::string("\0\0\xFE\xFF", 4), Encoding::Utf32BE, 4},
        {"<?xml", std::nullopt, 0},
        {"\xFF", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        // PrintToString escapes the NULs and high bytes so the trace stays readable.
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        // The result carries the encoding and the mark's length in bytes. FF FE followed by two
        // zero bytes counts as the 4-byte UTF-32LE mark, not UTF-16LE. A lone first byte or a text
        // without a mark gives nullopt.
        const auto mark = TextDecoder::byteOrderMark(c.bytes);
        ASSERT_EQ(mark.has_value(), c.encoding.has_value());
        if (!mark) continue;
        EXPECT_EQ(mark->encoding, *c.encoding);
        EXPECT_EQ(mark->size, c.size);
    }
}
