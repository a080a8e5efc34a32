/*
 * Checks that TextInputStream::DecodeXml reads a text in the encoding its XML declaration or
 * byte-order mark names, hands out its lines as UTF-8, and reports that encoding and how many
 * bytes were no character of it. A declaration naming another encoding is handed out naming UTF-8;
 * bytes that are not UTF-8 read as windows-1252, and an odd byte after UTF-16 becomes the
 * replacement character. Cases are read from memory and from files, two long files put a character
 * across the 64 KiB reads, and an unreadable encoding makes DecodeXml fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/FolderItem.h"
#include "platform/io/TextInputStream.h"
#include "tests/platform/io/StreamLines.h"
#include "tests/support/TestEnvironment.h"

using pf::FolderItem;
using pf::TextInputStream;

namespace {

using svtest::readLines;

// One input and what decoding it must give: its lines as UTF-8 bytes, the encoding SourceEncoding
// reports, and the count Strays reports, zero unless given.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    const char* encoding;
    // What was no character of the encoding.
    std::size_t strays = 0;
};

const std::vector<DecodeCase>& decodeCases() {
    // Blank lines before the declaration are not handed out, a declaration already naming utf-8
    // keeps its spelling, a mark is dropped, and with neither declaration nor mark, or with no
    // bytes at all, the encoding reported is UTF-8.
    static const std::vector<DecodeCase> cases = {
        {"latin-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<string>ann\xE9</string>\r\n",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<string>ann\xC3\xA9</string>"},
         "ISO-8859-1"},
        {"latin-1 after blank lines",
         "\n\r\n<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<string>ann\xE9</string>\n",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<string>ann\xC3\xA9</string>"},
         "ISO-8859-1"},
        {"latin-9",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<string>\xA4 \xBD</string>",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<string>\xE2\x82\xAC \xC5\x93</string>"},
         "ISO-8859-15"},
        {"windows-1252",
         "<?xml version='1.0' encoding='windows-1252'?>\n<string>\x80 ann\xE9</string>",
         {"<?xml version='1.0' encoding='UTF-8'?>", "<string>\xE2\x82\xAC ann\xC3\xA9</string>"},
         "windows-1252"},
        {"utf-16le with a mark",
         svtest::utf16WithMark("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                               "<a>ann\xC3\xA9\xF0\x9F\x98\x80</a>",
                               true),
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<a>ann\xC3\xA9\xF0\x9F\x98\x80</a>"},
         "UTF-16LE"},
        {"utf-16be with a mark",
         svtest::utf16WithMark("<?xml version=\"1.0\"?>\r<a>\xE2\x82\xAC</a>", false),
         {"<?xml version=\"1.0\"?>", "<a>\xE2\x82\xAC</a>"},
         "UTF-16BE"},
        {"utf-16le with a stray byte after the root",
         svtest::utf16WithMark("<a>ann\xC3\xA9</a>\n", true) + "x",
         {"<a>ann\xC3\xA9</a>", "\xEF\xBF\xBD"},
         "UTF-16LE",
         1},
        {"utf-8 with bytes that are not: windows-1252",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>ann\xC3\xA9 jos\xE9 \x80</a>\n",
         {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
          "<a>ann\xC3\xA9 jos\xC3\xA9 \xE2\x82\xAC</a>"},
         "utf-8",
         2},
        {"no declaration, bytes that are not utf-8",
         "<a>jos\xE9</a>",
         {"<a>jos\xC3\xA9</a>"},
         "UTF-8",
         1},
        {"utf-8 with a mark", "\xEF\xBB\xBF<a>\xC3\xA9</a>", {"<a>\xC3\xA9</a>"}, "UTF-8"},
        {"us-ascii",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<a/>",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<a/>"},
         "US-ASCII"},
        {"empty", "", {}, "UTF-8"},
    };
    return cases;
}

}  // namespace

TEST(TextInputStreamDecode, AnXmlTextIsReadInTheEncodingItNames) {
    const std::string dir = svtest::makeTempDir("decode");
    int n = 0;
    // Each case runs twice, from memory and from a file named by its place in the list, so both
    // kinds of stream must give the same lines and strays.
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        auto mem = TextInputStream::FromBytes(c.bytes);
        EXPECT_TRUE(mem->DecodeXml());
        EXPECT_EQ(mem->SourceEncoding(), c.encoding);
        EXPECT_EQ(readLines(*mem), c.lines);
        EXPECT_EQ(mem->Strays(), c.strays);

        const std::string path = dir + "/f" + std::to_string(++n);
        svtest::writeFile(path, c.bytes);
        auto file = FolderItem(path).OpenAsTextFile();
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->DecodeXml());
        EXPECT_EQ(readLines(*file), c.lines);
        EXPECT_EQ(file->Strays(), c.strays);
    }
}

// Read in chunks, a character whose bytes two chunks share comes whole, and so does every line.
TEST(TextInputStreamDecode, ALongUtf16FileReadsWhole) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    // The pair's bytes start two before the end of the first 64 KiB read.
    const std::size_t before = (65536 - 2 - 2) / 2 - declaration.size();
    std::string text = declaration + std::string(before, 'a') + "\xF0\x9F\x98\x80" + "b\n";
    std::vector<std::string> lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                      std::string(before, 'a') + "\xF0\x9F\x98\x80" + "b"};
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "line " + std::to_string(i) + " \xC3\xA9";
        text += line + "\r\n";
        lines.push_back(line);
    }
    const std::string path = svtest::makeTempDir("decode-long") + "/long.xml";
    svtest::writeFile(path, svtest::utf16WithMark(text, true));
    auto in = FolderItem(path).OpenAsTextFile();
    ASSERT_TRUE(in);
    ASSERT_TRUE(in->DecodeXml());
    EXPECT_EQ(readLines(*in), lines);
    // Zero shows the chunked reading met no read error on its way to the end.
    EXPECT_EQ(in->ErrorCode(), 0);
}

// A UTF-8 file read in chunks: a character whose bytes two chunks share is no stray; a byte that
// starts none, in any chunk, reads as windows-1252.
TEST(TextInputStreamDecode, ALongUtf8FileWithStraysReadsWhole) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The first 64 KiB read ends between the two bytes of a character.
    const std::size_t before = 65536 - 1 - declaration.size();
    std::string text = declaration + std::string(before, 'a') + "\xC3\xA9\n";
    std::vector<std::string> lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                      std::string(before, 'a') + "\xC3\xA9"};
    for (int i = 0; i < 20000; ++i) {
        // E9 followed by a space starts no UTF-8 character, so each of these lines holds one
        // stray, read as windows-1252.
        text += "jos\xE9 " + std::to_string(i) + "\n";
        lines.push_back("jos\xC3\xA9 " + std::to_string(i));
    }
    const std::string path = svtest::makeTempDir("decode-long-utf8") + "/long.xml";
    svtest::writeFile(path, text);
    auto in = FolderItem(path).OpenAsTextFile();
    ASSERT_TRUE(in);
    ASSERT_TRUE(in->DecodeXml());
    EXPECT_EQ(readLines(*in), lines);
    // One stray per numbered line, and none from the character split across the two reads.
    EXPECT_EQ(in->Strays(), 20000u);
    EXPECT_EQ(in->ErrorCode(), 0);
}

TEST(TextInputStreamDecode, AnEncodingThatCannotBeReadIsNamedAndNothingIsRead) {
    auto in = TextInputStream::FromBytes(
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<plist>\n<dict>\n</dict>\n</plist>\n");
    // Shift_JIS is refused: DecodeXml returns false yet SourceEncoding still names it, and the
    // stream is left at its end with nothing to read.
    EXPECT_FALSE(in->DecodeXml());
    EXPECT_EQ(in->SourceEncoding(), "Shift_JIS");
    EXPECT_TRUE(in->EndOfFile());
    EXPECT_EQ(in->ReadLine().str(), "");
}
