/*
 * Tests plistNormaliser, which rewrites the lines of a text input stream so each element stands on
 * its own line, drops indentation, blanks and blank lines between elements, and passes the text of
 * a value unchanged, including CDATA sections, comments and instructions inside it. normalised
 * applies it to an in-memory stream and collects its lines for comparison with tables of cases.
 * openTidied writes bytes to a file and constructs a plist with normaliseLayout set, so the reader
 * sees the normalised lines. Other tests compare the tree read from several layouts with the
 * writer's own form through describe, check readAsWritten, and bound running time on ten MiB
 * inputs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/io/TextInputStream.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "plist/plistNormaliser.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using plisttest::describe;

// apply is called on the stream before any line is read; the lines read afterwards are the
// normalised ones, given without their line ends, as the expected tables show.
Lines normalised(const std::string& text) {
    auto in = pf::TextInputStream::FromBytes(text);
    plistNormaliser::apply(*in);
    Lines lines;
    while (!in->EndOfFile())
        lines.push_back(in->ReadLineBytes());
    return lines;
}

// A document read with its layout normalised first.
pf::Ref<plist> openTidied(const std::string& bytes) {
    // normaliseLayout has to be set before constructor, which reads the file; set afterwards it
    // would not apply.
    auto doc = pf::make<plist>();
    doc->normaliseLayout = true;
    doc->constructor(plisttest::writeFile(bytes));
    return doc;
}

// name labels a failing row, text is the raw input and lines the expected output lines.
struct LayoutCase {
    const char* name;
    std::string text;
    Lines lines;
};

TEST(plistNormaliser, EveryElementOnALineOfItsOwn) {
    // CR CR LF counts as one line end, blanks inside a tag without attributes are dropped, a tag
    // with attributes or mismatched letters is kept as written, and comments, instructions and
    // tags over several lines pass with their inner line breaks.
    const std::vector<LayoutCase> cases = {
        {"the writer's own form loses its indentation",
         "<dict>\n\t<key>a</key>\n\t<array>\n\t\t<string>x</string>\n\t</array>\n</dict>\n",
         {"<dict>", "<key>a</key>", "<array>", "<string>x</string>", "</array>", "</dict>"}},
        {"indented with spaces, the top dictionary too",
         "<plist version=\"1.0\">\n  <dict>\n    <key>a</key>\n    <true/>\n  </dict>\n</plist>",
         {"<plist version=\"1.0\">", "<dict>", "<key>a</key>", "<true/>", "</dict>", "</plist>"}},
        {"a key and its value apart by a blank",
         "<key>Note</key> <string>v</string>",
         {"<key>Note</key>", "<string>v</string>"}},
        {"a key and its value with nothing between",
         "<key>Note</key><string>v</string>",
         {"<key>Note</key>", "<string>v</string>"}},
        {"blanks after an element",
         "<string>x</string> \t \n<true/>\t",
         {"<string>x</string>", "<true/>"}},
        {"blank lines and CR CR LF line ends",
         "<string>a</string>\r\r\n\r\r\n<string>b</string>\r\r\n\n  \n",
         {"<string>a</string>", "<string>b</string>"}},
        {"a dictionary on one line",
         "<key>n</key> <dict> <key>a</key> <string>b</string> </dict> <key>c</key><false/>",
         {"<key>n</key>", "<dict>", "<key>a</key>", "<string>b</string>", "</dict>", "<key>c</key>",
          "<false/>"}},
        {"empty containers", "<array></array><dict/>", {"<array>", "</array>", "<dict/>"}},
        {"blanks inside tags",
         "<dict >\n<key>a</key>\n<true />\n<string >x</string >\n</dict >",
         {"<dict>", "<key>a</key>", "<true/>", "<string>x</string>", "</dict>"}},
        {"blanks inside the tags of an empty container",
         "<array ></array >",
         {"<array>", "</array>"}},
        {"the header on one line",
         "<?xml version=\"1.0\"?><!DOCTYPE plist PUBLIC \"-//A//B//EN\" \"u\"><plist "
         "version=\"1.0\"><dict>",
         {"<?xml version=\"1.0\"?>", "<!DOCTYPE plist PUBLIC \"-//A//B//EN\" \"u\">",
          "<plist version=\"1.0\">", "<dict>"}},
        {"a document type with a bracketed part",
         "<!DOCTYPE plist [<!ENTITY a \"b>\">]><plist>",
         {"<!DOCTYPE plist [<!ENTITY a \"b>\">]>", "<plist>"}},
        {"a comment between elements",
         "<key>a</key> <!-- <key>b</key> --> <string>x</string>",
         {"<key>a</key>", "<!-- <key>b</key> -->", "<string>x</string>"}},
        {"a comment over lines passes as it stands",
         "<!-- one\n\n   two --><true/>",
         {"<!-- one", "", "   two -->", "<true/>"}},
        {"an instruction over lines", "<?pi a\n b ?>\n<true/>", {"<?pi a", " b ?>", "<true/>"}},
        {"text outside any element stays for the reader to see",
         "<key>a</key> hello <string>x</string>",
         {"<key>a</key>", "hello", "<string>x</string>"}},
        {"tags without a name", "<></>", {"<>", "</>"}},
        {"a tag with attributes is kept as written",
         "<string id=\"1\">x</string> <true/>",
         {"<string id=\"1\">x</string>", "<true/>"}},
        {"a closing tag in other letters",
         "<String>x</STRING><true/>",
         {"<String>x</STRING>", "<true/>"}},
        {"a tag that goes over lines",
         "<plist\n  version=\"1.0\"><dict>",
         {"<plist", "  version=\"1.0\">", "<dict>"}},
        {"bytes are kept as they are",
         "\t<string>\xC3\xA9\xFF</string> <key>k</key>",
         {"<string>\xC3\xA9\xFF</string>", "<key>k</key>"}},
    };
    // Each case's name goes into the failure message, so the failing row is named in the output.
    for (const LayoutCase& c : cases)
        EXPECT_EQ(normalised(c.text), c.lines) << c.name;
}

// Inside a value nothing changes: blanks, blank lines, line breaks, markup-like text.
TEST(plistNormaliser, AValueTextPassesUnchanged) {
    // Blanks around a value are dropped but those inside it stay; a closing tag alone on its line
    // keeps its indentation; a value that never closes passes the rest of the input unchanged.
    const std::vector<LayoutCase> cases = {
        {"blanks at both ends", "  <string>  a \t b  </string>  ", {"<string>  a \t b  </string>"}},
        {"over lines, blank ones too",
         "\t<string>first  \n\n\t  second </string> <key>k</key>",
         {"<string>first  ", "", "\t  second </string>", "<key>k</key>"}},
        {"a closing tag alone on its line",
         "<string>Kolo z 16\n\t\t</string>\n<true/>",
         {"<string>Kolo z 16", "\t\t</string>", "<true/>"}},
        {"data over lines",
         "\t<data>\n\tAAAA\n\tBBBB\n\t</data>\n",
         {"<data>", "\tAAAA", "\tBBBB", "\t</data>"}},
        {"a key's text", "<key> a  b </key> <true/>", {"<key> a  b </key>", "<true/>"}},
        {"tags of another element and angle brackets",
         "<string>a > b </str </strings> &lt;</string><true/>",
         {"<string>a > b </str </strings> &lt;</string>", "<true/>"}},
        {"empty",
         "<string></string><string>\n</string>",
         {"<string></string>", "<string>", "</string>"}},
        {"a value that never closes takes the rest as it stands",
         "<string>a\n\n  <key>b</key> <true/>\n",
         {"<string>a", "", "  <key>b</key> <true/>"}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(normalised(c.text), c.lines) << c.name;
}

// The source is read as the lines are asked for, never ahead of them.
TEST(plistNormaliser, ReadsItsSourceLineByLine) {
    // The first source line holds two elements, so the normaliser has one left over after its
    // first call.
    auto source = pf::TextInputStream::FromBytes(
        "<plist><dict>\n<key>a</key>\n<string>x</string>\n</dict>\n");
    plistNormaliser n;
    std::string line;
    // The first call splits the source's first line and hands out only "<plist>", keeping "<dict>"
    // pending.
    ASSERT_TRUE(n.nextLine(*source, line));
    EXPECT_EQ(line, "<plist>");
    // The next line of the source is still there.
    EXPECT_EQ(source->ReadLineBytes(), "<key>a</key>");
    ASSERT_TRUE(n.nextLine(*source, line));
    // The pending piece of the first line comes out before anything more is read.
    EXPECT_EQ(line, "<dict>");
    ASSERT_TRUE(n.nextLine(*source, line));
    // The key line was taken above, so the next source line read is the string line.
    EXPECT_EQ(line, "<string>x</string>");
}

// Joins the shared opening lines with a newline after each, for documents that need the real
// header.
std::string header() {
    std::string text;
    for (const std::string& line : plisttest::kHeader)
        text += line + "\n";
    return text;
}

// What a CDATA section holds is text, not tags: the section is never cut, and a closing tag in it
// closes nothing. Nor does one in a comment or an instruction in a value.
TEST(plistNormaliser, ACdataSectionIsNeverCut) {
    // A section inside a value stays whole even when it spans lines or holds closing tags; outside
    // values a section stands on its own line, also when it spans lines.
    const std::vector<LayoutCase> cases = {
        {"tags in a section",
         "<key>a</key><string><![CDATA[</string><key>b</key>]]></string><key>c</key><true/>",
         {"<key>a</key>", "<string><![CDATA[</string><key>b</key>]]></string>", "<key>c</key>",
          "<true/>"}},
        {"a section beside text, blanks in it",
         "  <string> a<![CDATA[ <b> ]]>c </string>  <true/>",
         {"<string> a<![CDATA[ <b> ]]>c </string>", "<true/>"}},
        {"a section over lines",
         "<string><![CDATA[x</string>\n\n  </string> ]]></string> <true/>",
         {"<string><![CDATA[x</string>", "", "  </string> ]]></string>", "<true/>"}},
        {"two sections, the first over lines",
         "<string><![CDATA[a\n]]]]><![CDATA[></string>]]></string><true/>",
         {"<string><![CDATA[a", "]]]]><![CDATA[></string>]]></string>", "<true/>"}},
        {"a tidied tag before a section",
         "<string ><![CDATA[</string>]]></string ><true/>",
         {"<string><![CDATA[</string>]]></string>", "<true/>"}},
        {"a comment and an instruction in a value",
         "<string>a<!-- </string> -->b<? </string> ?></string><true/>",
         {"<string>a<!-- </string> -->b<? </string> ?></string>", "<true/>"}},
        {"a section outside values stands alone",
         "<dict> <![CDATA[ [a] > <b> ]]> <true/>",
         {"<dict>", "<![CDATA[ [a] > <b> ]]>", "<true/>"}},
        {"a section outside values over lines",
         "<dict><![CDATA[ a\n> ]]><true/>",
         {"<dict>", "<![CDATA[ a", "> ]]>", "<true/>"}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(normalised(c.text), c.lines) << c.name;

    // Read after the layout, the values are the sections' texts.
    auto doc = openTidied(header() +
                          "<key>a</key> <string><![CDATA[</string><key>b</key>]]></string> "
                          "<key>c</key><string>1<![CDATA[<2>\n  </string> ]]>3</string>"
                          "<key>d</key> <true/>\n</dict>\n</plist>\n");
    EXPECT_TRUE(doc->readAsWritten());
    EXPECT_EQ(describe(*doc->root()),
              "{a:string=</string><key>b</key>;c:string=1<2>\\r  </string> 3\\r;d:boolean=true;}");
}

// Files laid out by other writers read as the same file in the writer's own form.
TEST(plistNormaliser, OtherLayoutsReadAsTheWritersOwn) {
    // The reference document in the writer's own tab-indented form, with a two-line string value.
    const std::string own = plisttest::document({
        "\t<key>Groups</key>",
        "\t<dict>",
        "\t\t<key>G_A</key>",
        "\t\t<array>",
        "\t\t\t<string>POL</string>",
        "\t\t\t<dict/>",
        "\t\t\t<string>GRE</string>",
        "\t\t</array>",
        "\t</dict>",
        "\t<key>Note</key>",
        "\t<string>first",
        "  second</string>",
        "\t<key>Count</key>",
        "\t<integer>3</integer>",
        "\t<key>On</key>",
        "\t<true/>",
    });
    // Read without normalising, the reference must count as written; its describe string is the
    // tree every other layout has to match.
    auto expected = plisttest::openText(own);
    ASSERT_TRUE(expected->readAsWritten());
    const std::string tree = describe(*expected->root());

    // Each form lays out the same entries differently: two-blank indents, keys and values sharing
    // lines with blank lines between, everything on one line but the value's own break, and CR CR
    // LF line ends.
    const std::vector<std::pair<const char*, std::string>> forms = {
        {"the writer's own", own},
        {"two blanks a level, the top dictionary indented",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n  <dict>\n"
         "    <key>Groups</key>\n    <dict>\n      <key>G_A</key>\n      <array>\n"
         "        <string>POL</string>\n        <dict/>\n        <string>GRE</string>\n"
         "      </array>\n    </dict>\n    <key>Note</key>\n    <string>first\n"
         "  second</string>\n    <key>Count</key>\n    <integer>3</integer>\n"
         "    <key>On</key>\n    <true/>\n  </dict>\n</plist>\n"},
        {"keys and values on one line, blank lines between",
         header() +
             "<key>Groups</key> <dict>\n\n<key>G_A</key>  <array>\n\n<string>POL</string>\n\n"
             "<dict></dict>\n\n<string>GRE</string>\n\n</array>   </dict>  \n\n"
             "<key>Note</key> <string>first\n  second</string>   \n"
             "<key>Count</key>\t<integer>3</integer> <key>On</key> <true />\n\n"
             "</dict>\n</plist>\n"},
        {"all on one line but the value's break",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <plist version=\"1.0\"> <dict> "
         "<key>Groups</key> <dict> <key>G_A</key> <array> <string>POL</string> <dict/> "
         "<string>GRE</string> </array> </dict> <key>Note</key> <string>first\n  second</string> "
         "<key>Count</key> <integer>3</integer> <key>On</key> <true/> </dict> </plist>"},
        {"CR CR LF line ends outside the value",
         [&own] {
             // Every \n becomes \r\r\n, then the break inside the Note value, 8 bytes from "first"
             // to its \n, is set back to a single CR LF, so only the layout outside the value
             // differs.
             std::string text;
             for (char c : own)
                 text += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
             const std::size_t inValue = text.find("first\r\r\n");
             return text.replace(inValue, 8, "first\r\n");
         }()},
    };
    // Every form must read without error, count as written and give the same tree as the
    // reference.
    for (const auto& [name, text] : forms) {
        SCOPED_TRACE(name);
        auto doc = openTidied(text);
        EXPECT_FALSE(doc->error);
        EXPECT_TRUE(doc->readAsWritten());
        EXPECT_EQ(describe(*doc->root()), tree);
    }
}

// Normalised first, a file still goes aside when its elements are not what the writer writes.
TEST(plistNormaliser, WhatIsNotAsWrittenStaysSo) {
    struct Case {
        const char* name;
        Lines body;
        bool asWritten;
    };
    // The first four rows hold only blanks and line splits that normalising removes, so they count
    // as written; the rest are structural faults that stay after normalising.
    const std::vector<Case> cases = {
        {"an element indented with blanks", {"<key>a</key>", "  <string>x</string>"}, true},
        {"text after a key", {"<key>a</key> ", "<string>x</string>"}, true},
        {"a dictionary's entries on one line",
         {"<key>a</key>", "<dict><key>b</key><string>x</string></dict>"},
         true},
        {"an array's elements on one line",
         {"<key>a</key>", "<array>", "<string>x</string><string>y</string>", "</array>"},
         true},
        {"two values under one key",
         {"<key>a</key>", "<string>x</string>", "<string>y</string>"},
         false},
        {"a stray closing tag",
         {"<key>a</key>", "<array>", "<dict/>", "</dict>", "</array>"},
         false},
        {"an element with attributes", {"<key>a</key>", "<string id=\"1\">x</string>"}, false},
        {"a value still open at the closing line",
         {"<key>a</key>", "<dict>", "<key>b</key>", "<string>x", "</dict>"},
         false},
        {"text outside any element", {"<key>a</key>", "hello", "<string>x</string>"}, false},
        {"text after a self-closed element", {"<key>a</key>", "<true/>x"}, false},
        {"a key inside an array", {"<key>a</key>", "<array>", "<key>k</key>", "</array>"}, false},
        {"a key never closed", {"<key>a", "<string>x</string>"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // plisttest::document supplies the header and closing lines around each body, so only the
        // body lines differ between rows.
        auto doc = openTidied(plisttest::document(c.body));
        EXPECT_FALSE(doc->error);
        EXPECT_EQ(doc->readAsWritten(), c.asWritten);
    }
    // A document that ends without its closing lines does not count as written.
    EXPECT_FALSE(openTidied(header() + "<key>a</key>\n<string>x</string>\n")->readAsWritten());
    // Plain text with no header neither counts as written nor reads without an error.
    EXPECT_FALSE(openTidied("hello\n")->readAsWritten());
    EXPECT_TRUE(openTidied("hello\n")->error);
}

// A blank line in an array takes no index once normalised.
TEST(plistNormaliser, ABlankLineInAnArrayTakesNoIndex) {
    const std::string text = plisttest::document(
        {"<key>a</key>", "<array>", "<string>x</string>", "", "<string>y</string>", "</array>"});
    auto plain = plisttest::openText(text);
    // Read plainly, the blank line takes index 1 and pushes "y" to index 2; normalised, the blank
    // line is dropped and the array has two elements.
    EXPECT_EQ(plain->root()->child("a")->GetString("2"), "y");
    auto tidied = openTidied(text);
    EXPECT_EQ(tidied->root()->child("a")->GetString("1"), "y");
    EXPECT_EQ(tidied->root()->child("a")->count(), 2);
}

// Whatever the input, the layout step hands the reader lines it reads without failing, in time
// linear in the input.
TEST(plistNormaliser, HostileInputReadsWithoutFailing) {
    // A fixed seed gives the same inputs on every run, so a failure repeats.
    std::mt19937 random(20120701);
    // Beyond whole tags these include lone angle brackets, partial tags, an attribute whose quoted
    // value contains '>', and bare CDATA delimiters.
    const char* pieces[] = {"<dict>",       "</dict>",   "<array>",   "</array>", "<key>",
                            "</key>",       "<string>",  "</string>", "<data>",   "<true/>",
                            "<dict/>",      "x",         " ",         "\n",       "\r",
                            "\t",           "<!--",      "-->",       "<?",       "?>",
                            "<!",           ">",         "<",         "</",       "/>",
                            "<a b=\"c>\">", "<![CDATA[", "]]>"};
    for (int round = 0; round < 500; ++round) {
        // Odd rounds start with the real header and even rounds with nothing.
        std::string text = round % 2 ? header() : std::string();
        const std::size_t n = random() % 400;
        for (std::size_t i = 0; i < n; ++i)
            text += pieces[random() % std::size(pieces)];
        // Only a usable root is required here; whether an error was recorded is not checked.
        auto doc = openTidied(text);
        ASSERT_TRUE(doc->root());
        doc->root()->SetString("probe", "v");
        EXPECT_EQ(doc->root()->GetString("probe").str(), "v");
    }
    // One clock covers all the large inputs below, which together must finish within 30 seconds.
    const auto start = std::chrono::steady_clock::now();
    const std::size_t big = 10 * 1024 * 1024;
    auto repeated = [big](const std::string& piece) {
        std::string line;
        // Reserving one extra copy of the piece covers the last append, which can run past big.
        line.reserve(big + piece.size());
        while (line.size() < big)
            line += piece;
        return line;
    };
    // Valid pairs on one line, many opening tags, mismatched tags, lone '<', comments that never
    // close, and bare text.
    for (const std::string& piece :
         {std::string("<key>k</key> <string>v</string> "), std::string("<a>"),
          std::string("<a></b>"), std::string("<"), std::string("<!-- c "), std::string("x ")}) {
        SCOPED_TRACE(piece);
        auto doc = openTidied(header() + repeated(piece) + "\n</dict>\n</plist>\n");
        ASSERT_TRUE(doc->root());
    }
    // A string value of ten MiB that never closes must still be read as a string entry.
    auto doc = openTidied(header() + "<key>k</key>\n<string>" + std::string(big, 'y') + "\n");
    EXPECT_EQ(doc->root()->GetType("k").str(), "string");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

// Long lines of CDATA sections, in a value and outside values, are laid out in linear time.
TEST(plistNormaliser, LongLinesOfCdataSectionsReadInLinearTime) {
    const auto start = std::chrono::steady_clock::now();
    const std::size_t big = 10 * 1024 * 1024;
    // A closing tag inside a section in a value, sections outside values, and copies that each
    // open a section and never close one.
    for (const std::string piece :
         {"<string><![CDATA[</string>]]>", "<![CDATA[<a> ]]> ", "<string>a<![CDATA[<"}) {
        SCOPED_TRACE(piece);
        std::string line;
        line.reserve(big + piece.size());
        while (line.size() < big)
            line += piece;
        auto doc = openTidied(header() + "<key>k</key>" + line + "\n</dict>\n</plist>\n");
        ASSERT_TRUE(doc->root());
        // None of these long lines is in the writer's form, so none of the documents counts as
        // written.
        EXPECT_FALSE(doc->readAsWritten());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

// Saved back, a normalised document is in the writer's own form, its header lines one each.
TEST(plistNormaliser, SavedBackInTheWritersForm) {
    // The declaration and plist tag share a line, the dictionary is indented with blanks, and the
    // key and its value share a line.
    auto doc = openTidied(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">\n  <dict>\n"
        "    <key>a</key> <string>x</string>\n  </dict>\n</plist>\n");
    ASSERT_TRUE(doc->readAsWritten());
    ASSERT_TRUE(doc->Save());
    // The saved file splits the header lines, drops the blank indentation and puts each entry on
    // its own tab-indented line.
    EXPECT_EQ(plisttest::readFile(*doc->savePath),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n");
}

}  // namespace
