/*
 * Feeds the property-list reader truncated, deeply nested, random, oversized and malformed text
 * and checks that each document either reads or records a named error. In both cases the document
 * must stay editable and savable. expectUsable does that check for every test: it adds a probe
 * entry, rebuilds the expected saved bytes from the document's header lines and the writer's
 * rendering of the root, saves to a fresh path, and compares. The limits come from
 * plistDict::ReaderLimits, and the expected messages are "Nesting too deep", "Too many entries"
 * and "Not a plist file".
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::kHeader;
using plisttest::openText;

// Joins the shared opening lines, each ending in a newline, so a test can append body text after
// them without closing lines.
std::string header() {
    std::string text;
    for (const auto& line : kHeader)
        text += line + "\n";
    return text;
}

// The document stays usable after any input: its root takes a new entry, and a save writes the
// whole document (its header lines, every entry as the writer gives it, the closing lines), which
// opens again as a property list.
void expectUsable(const pf::Ref<plist>& doc) {
    auto root = doc->root();
    ASSERT_TRUE(root);
    // The probe goes in before the expected text is built, so the comparison covers the entries
    // read from the input and the added one together.
    root->SetString("probe-key", "v");
    EXPECT_EQ(root->GetString("probe-key").str(), "v");
    std::string expected;
    for (const pf::String& line : plistTestAccess::headers(*doc))
        expected += line.str() + "\n";
    // written(root, 1) renders the root's entries one level in; the closing dictionary and plist
    // lines are appended by hand to match what Save puts after them.
    expected += plisttest::written(root, 1) + "</dict>\n</plist>\n";
    // A new path for each call keeps rounds of the loops from overwriting one another's saved
    // files.
    doc->savePath = plisttest::freshPath();
    ASSERT_TRUE(doc->Save());
    // A binary source is saved in its own form, in its own place.
    if (doc->isBinary) {
        auto back = plisttest::open(doc->org);
        EXPECT_FALSE(back->error) << back->errorMessage.str();
        EXPECT_EQ(back->root()->GetString("probe-key").str(), "v");
        return;
    }
    // For text sources the saved bytes must match the rebuilt text exactly, header lines included.
    EXPECT_EQ(plisttest::readFile(*doc->savePath), expected);
    // Only the not-a-plist message is ruled out on reopening, so other errors recorded for the
    // reopened file still pass.
    EXPECT_NE(plisttest::open(doc->savePath)->errorMessage.str(), "Not a plist file");
}

TEST(plistHostileInput, EveryTruncationOfAFileReadsWithoutFailing) {
    const std::string full = plisttest::document({
        "\t<key>a</key>",
        "\t<array>",
        "\t\t<dict>",
        "\t\t\t<key>k</key>",
        "\t\t\t<string>multi",
        "line</string>",
        "\t\t</dict>",
        "\t\t<data>",
        "\t\tQUJD",
        "\t\t</data>",
        "\t</array>",
        "\t<key>b</key>",
        "\t<true/>",
    });
    // n runs from 0 to full.size() inclusive, covering the empty input, the whole document and
    // every cut inside a tag, the two-line string and the data block.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        auto doc = openText(full.substr(0, n));
        expectUsable(doc);
    }
}

TEST(plistHostileInput, DeepNestingIsCutOffWithARecordedError) {
    std::string text = header();
    // 100000 opening levels with no closing tags, far past ReaderLimits::maxDepth.
    for (int i = 0; i < 100000; ++i)
        text += "<key>k</key>\n<dict>\n";
    text += "<key>leaf</key>\n<string>x</string>\n";
    auto doc = openText(text);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Nesting too deep");
    // The levels read so far are there.
    pf::Ref<plistDict> node = doc->root();
    int depth = 0;
    // Each step down the "k" chain counts one dictionary, so depth ends as the number of nested
    // levels kept below the root.
    while (node->Exists("k")) {
        node = node->child("k");
        ++depth;
    }
    EXPECT_EQ(depth, plistDict::ReaderLimits::maxDepth + 1);
    expectUsable(doc);
    // Saving a second time and reopening must give no error, so the cut-off tree is written back
    // in a form the reader takes whole.
    ASSERT_TRUE(doc->Save());
    auto again = plisttest::open(doc->savePath);
    EXPECT_FALSE(again->error);
}

TEST(plistHostileInput, NestingWithinTheLimitIsRead) {
    std::string text = header();
    // Exactly maxDepth levels, each closed, so the boundary value itself must read without error.
    const int depth = plistDict::ReaderLimits::maxDepth;
    for (int i = 0; i < depth; ++i)
        text += "<key>k</key>\n<dict>\n";
    text += "<key>leaf</key>\n<string>x</string>\n";
    for (int i = 0; i < depth; ++i)
        text += "</dict>\n";
    text += "</dict>\n</plist>\n";
    auto doc = openText(text);
    EXPECT_FALSE(doc->error) << doc->errorMessage.str();
    pf::Ref<plistDict> node = doc->root();
    for (int i = 0; i < depth; ++i)
        node = node->child("k");
    EXPECT_EQ(node->GetString("leaf").str(), "x");
}

TEST(plistHostileInput, RandomBytesReadWithoutFailing) {
    // A fixed seed gives the same inputs on every run, so a failure repeats.
    std::mt19937 random(20120608);
    // Markup characters, letters, blanks, line-end characters, a control byte and non-ASCII bytes,
    // among them 0xff, which never occurs in valid UTF-8.
    const std::string alphabet = "<>/!?-&;abcdeyiklnrstuy \t\r\n\x01\xc3\xa9\xff";
    for (int round = 0; round < 300; ++round) {
        // Odd rounds start with the real header and even rounds with nothing, so both the header
        // check and the body reader meet random bytes.
        std::string text = round % 2 ? header() : std::string();
        // Between 0 and 1999 random characters per round.
        const std::size_t n = random() % 2000;
        for (std::size_t i = 0; i < n; ++i)
            text += alphabet[random() % alphabet.size()];
        expectUsable(openText(text));
    }
}

TEST(plistHostileInput, TagSoupReadsWithoutFailing) {
    std::mt19937 random(31);
    // Whole tags, lone comment and instruction delimiters, an entity and one complete key, so
    // well-formed fragments turn up in random order.
    const char* pieces[] = {"<dict>",  "</dict>",  "<array>",     "</array>", "<key>",
                            "</key>",  "<string>", "</string>",   "<data>",   "</data>",
                            "<true/>", "<dict/>",  "<array/>",    "x",        "\n",
                            "\r",      "\t",       "<!--",        "-->",      "<?",
                            "?>",      "&lt;",     "<key>k</key>"};
    for (int round = 0; round < 300; ++round) {
        std::string text = header();
        const std::size_t n = random() % 400;
        for (std::size_t i = 0; i < n; ++i)
            text += pieces[random() % std::size(pieces)];
        expectUsable(openText(text));
    }
}

TEST(plistHostileInput, TenMegabytesOfOneLineWithoutHeader) {
    // Ten MiB with no header and no line end must be rejected as not a property list, and the
    // empty document still has to be usable.
    auto doc = openText(std::string(10 * 1024 * 1024, 'x'));
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Not a plist file");
    expectUsable(doc);
}

TEST(plistHostileInput, TenMegabytesOfOneOpenValue) {
    // The string opens and never closes, leaving one line of ten MiB as its text.
    auto doc = openText(header() + "<key>k</key><string>" + std::string(10 * 1024 * 1024, 'y'));
    expectUsable(doc);
    // The value never closed: the entry keeps its type and has no text.
    EXPECT_EQ(doc->root()->GetType("k").str(), "string");
}

TEST(plistHostileInput, TenMegabytesOfOpeningTagsOnOneLine) {
    std::string line;
    line.reserve(10 * 1024 * 1024);
    // Each "<dict>" is 6 bytes, so the loop stops at 1747627 tags (10485760 / 6 rounded up), all
    // on one line.
    while (line.size() < 10 * 1024 * 1024)
        line += "<dict>";
    auto doc = openText(header() + "<key>k</key>" + line + "\n");
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Too many entries");
    expectUsable(doc);
}

TEST(plistHostileInput, TenMegabytesOfCommentsOnOneLine) {
    // Both kinds of markup the reader skips, repeated to ten MiB, must leave the key after them on
    // the same line readable.
    for (const std::string piece : {"<!-- c -->", "<?pi?>"}) {
        std::string line;
        line.reserve(10 * 1024 * 1024);
        while (line.size() < 10 * 1024 * 1024)
            line += piece;
        auto doc = openText(header() + line + "<key>k</key><string>v</string>\n");
        EXPECT_FALSE(doc->error) << doc->errorMessage.str();
        EXPECT_EQ(doc->root()->GetString("k").str(), "v");
    }
}

TEST(plistHostileInput, TenMegabytesOfCdataSections) {
    std::string line;
    line.reserve(10 * 1024 * 1024);
    std::size_t sections = 0;
    // Each section is 13 bytes and holds one '<', so sections ends at 806597 and the value is that
    // many '<' characters.
    for (; line.size() < 10 * 1024 * 1024; ++sections)
        line += "<![CDATA[<]]>";
    auto doc = openText(header() + "<key>k</key><string>" + line + "</string>\n");
    EXPECT_FALSE(doc->error) << doc->errorMessage.str();
    EXPECT_EQ(doc->root()->GetString("k").str(), std::string(sections, '<'));
    // One section that never ends takes the rest of the file as its text.
    doc = openText(header() + "<key>k</key><string><![CDATA[" + line + "\n</string>\n");
    expectUsable(doc);
    EXPECT_FALSE(doc->readAsWritten());
    EXPECT_EQ(doc->root()->GetType("k").str(), "string");
}

TEST(plistHostileInput, TooManyEntriesAreCutOff) {
    std::string text = header() + "<key>a</key>\n<array>\n";
    // 600000 elements in one array, enough to pass the reader's entry limit.
    for (int i = 0; i < 600000; ++i)
        text += "<true/>\n";
    auto doc = openText(text);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Too many entries");
    // Entries read before the cut-off are kept: the array holds more than 100000 of them.
    EXPECT_GT(doc->root()->child("a")->count(), 100000);
    expectUsable(doc);
}

TEST(plistHostileInput, AGarbageBinaryFileIsNotAPlistFile) {
    // The binary signature is followed by bytes that are not a valid binary body, which must still
    // end in the not-a-plist message.
    auto doc = openText(std::string("bplist00") + std::string(64, '\x07'));
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Not a plist file");
    expectUsable(doc);
    doc->Cleanup();
}

}  // namespace
