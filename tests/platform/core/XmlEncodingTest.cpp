/*
 * Checks XmlEncoding in two ways. of() reads the start of a document for a byte-order mark, a
 * zero-byte pattern of UTF-16 or UTF-32 text, or an XML declaration's encoding, and reports the
 * encoding, its name and the mark's size. A mark beats a declaration, and with none of the three
 * the answer is UTF-8. declareUtf8() rewrites the declaration in place to name UTF-8 and returns
 * whether the text changed.
 */
#include "platform/core/XmlEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using pf::XmlEncoding;
using Encoding = pf::TextDecoder::Encoding;

TEST(XmlEncoding, WhatTheStartOfATextSays) {
    const struct {
        const char* name;
        std::string head;
        // The row's encoding is nullopt when a name was read but is not supported; the name is
        // still reported.
        std::optional<Encoding> encoding;
        const char* encodingName;
        // This is the number of mark bytes to skip before decoding. It stays 0 when the encoding
        // came from a zero pattern or a declaration.
        std::size_t markSize;
    } cases[] = {
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", Encoding::Utf8,
         "UTF-8", 0},
        {"no declaration", "<plist>", Encoding::Utf8, "UTF-8", 0},
        {"a declaration without encoding", "<?xml version=\"1.0\"?>", Encoding::Utf8, "UTF-8", 0},
        {"empty", "", Encoding::Utf8, "UTF-8", 0},
        {"latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", Encoding::Latin1,
         "ISO-8859-1", 0},
        {"single quotes, blanks around =", "<?xml version='1.0' encoding = 'windows-1252' ?>",
         Encoding::Windows1252, "windows-1252", 0},
        {"over lines", "<?xml version=\"1.0\"\n\tencoding=\"latin1\"\n?>", Encoding::Latin1,
         "latin1", 0},
        {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", Encoding::Utf8, "US-ASCII",
         0},
        {"unknown", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", std::nullopt, "Shift_JIS", 0},
        {"unknown with odd characters", "<?xml version=\"1.0\" encoding=\"a b\xC3\xA9\"?>",
         std::nullopt, "a?b??", 0},
        {"UTF-16 named in single bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
         Encoding::Utf8, "UTF-16", 0},
        {"not a declaration", "<?xml-stylesheet encoding=\"latin1\"?>", Encoding::Utf8, "UTF-8", 0},
        {"encoding in another pseudo-attribute",
         "<?xml version=\"1.0\" standalone=\"encoding='latin1'\"?>", Encoding::Utf8, "UTF-8", 0},
        {"utf-8 mark over a latin-1 declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", Encoding::Utf8, "UTF-8", 3},
        {"utf-16le mark", std::string("\xFF\xFE<\0?\0", 6), Encoding::Utf16LE, "UTF-16LE", 2},
        {"utf-16be mark", std::string("\xFE\xFF\0<\0?", 6), Encoding::Utf16BE, "UTF-16BE", 2},
        {"utf-32le mark", std::string("\xFF\xFE\0\0<\0\0\0", 8), Encoding::Utf32LE, "UTF-32LE", 4},
        {"utf-16le without a mark", std::string("<\0?\0x\0", 6), Encoding::Utf16LE, "UTF-16LE", 0},
        {"utf-16be without a mark", std::string("\0<\0?\0x", 6), Encoding::Utf16BE, "UTF-16BE", 0},
        {"utf-32be without a mark", std::string("\0\0\0<\0\0\0?", 8), Encoding::Utf32BE, "UTF-32BE",
         0},
        {"blank lines before a latin-1 declaration",
         "\n \r\n\t<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", Encoding::Latin1, "ISO-8859-1",
         0},
        {"not blanks before a declaration", "x<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
         Encoding::Utf8, "UTF-8", 0},
        {"latin-9", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", Encoding::Latin9,
         "ISO-8859-15", 0},
        {"iso-latin-1", "<?xml version=\"1.0\" encoding=\"iso-latin-1\"?>", Encoding::Latin1,
         "iso-latin-1", 0},
        {"utf-16le without a mark after blanks", std::string("\n\0 \0<\0?\0", 8), Encoding::Utf16LE,
         "UTF-16LE", 0},
        {"utf-16be without a mark after a blank", std::string("\0\n\0<\0?", 6), Encoding::Utf16BE,
         "UTF-16BE", 0},
        {"utf-32le without a mark after a blank", std::string("\r\0\0\0<\0\0\0?\0\0\0", 12),
         Encoding::Utf32LE, "UTF-32LE", 0},
    };
    // A declaration is read after leading blanks but not after other text. "<?xml-stylesheet" and
    // an encoding inside another pseudo-attribute's value are ignored. "UTF-16" declared in
    // single-byte text keeps its name but decodes as UTF-8. A UTF-8 mark overrides a Latin-1
    // declaration and gives markSize 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const XmlEncoding found = XmlEncoding::of(c.head);
        EXPECT_EQ(found.encoding, c.encoding);
        EXPECT_EQ(found.name, c.encodingName);
        EXPECT_EQ(found.markSize, c.markSize);
    }
}

TEST(XmlEncoding, ADeclarationIsMadeToNameUtf8) {
    const struct {
        const char* text;
        const char* after;
        bool changed;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<plist>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", true},
        {"<?xml version='1.0' encoding='windows-1252' standalone='yes'?>",
         "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
         false},
        {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>", false},
        {"<plist encoding=\"latin1\">", "<plist encoding=\"latin1\">", false},
        {"\n\r\n <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<plist>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", true},
        {"\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"\n<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>", true},
        {"\n<plist>", "\n<plist>", false},
        {"", "", false},
        // Well-formed: the forms XML allows stay.
        {"<?xml version = '1.1'  standalone=\"no\" ?>\n<plist>",
         "<?xml version = '1.1'  standalone=\"no\" ?>\n<plist>", false},
        {"<?xml version=\"1.0\"\r\n\tencoding=\"UTF-8\"?>",
         "<?xml version=\"1.0\"\r\n\tencoding=\"UTF-8\"?>", false},
        {"<?xml-stylesheet href=\"a\xC2\xA0"
         "b\"?>\n<plist>",
         "<?xml-stylesheet href=\"a\xC2\xA0"
         "b\"?>\n<plist>",
         false},
        // Not well-formed: the plain declaration in its place, the rest as it is.
        {"<?xml version=\"1.0\"\xC2\xA0"
         "encoding=\"UTF-8\"?>\n<!DOCTYPE plist>\n<plist>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist>\n<plist>", true},
        {"<?xml\xC2\xA0version=\"1.0\"?>\n<plist>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"\xC2\xA0?>\n<plist>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", true},
        {"\n <?xml version=\"1.0\"\n\xC2\xA0"
         "encoding=\"UTF-8\"?>\n<plist>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", true},
        {"<?xml version=\"1.0\"encoding=\"UTF-8\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         true},
        {"<?xml encoding=\"UTF-8\" version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         true},
        {"<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"<?XML version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"<?xml version=\"2.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"<?xml version=\"1.0\" standalone=\"YES\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         true},
        {"<?xml version=\"1.0\" encoding=\"\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\">\n<plist>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", true},
        {"<?xml?>\n<plist>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist>", true},
    };
    // A well-formed declaration keeps its quotes, spacing, version and standalone; only an
    // encoding value other than UTF-8 is replaced, and a missing one is not added. A declaration
    // that breaks the rules becomes the plain UTF-8 declaration, and the rest stays. Such breaks
    // include wrong order, a missing blank, upper-case XML, version 2.0, standalone "YES", an
    // empty encoding, a missing '?' or a non-ASCII character between parts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // Blanks before a declaration are removed and count as a change even when the declaration
        // stays, as with "\n<?xml version=\"1.0\"?>". Without a declaration, leading blanks stay,
        // as with "\n<plist>".
        EXPECT_EQ(XmlEncoding::declareUtf8(text), c.changed);
        // The text is changed in place and compared whole, so what follows the declaration must
        // come through untouched.
        EXPECT_EQ(text, c.after);
    }
}
