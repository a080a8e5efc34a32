/*
 * Checks the plist writer's exact text and that what it writes reads back. `written` renders a
 * node tree at an indent level, and those tests compare the whole output: one tab per level, a key
 * line before each dict value, one-line empty containers, three-line data, and escaping of values.
 * The round-trip tests create a plist, call constructor with a fresh path, fill root, Save, and
 * read the file's text. They then parse that text with svtest::readPlist to show it is XML, and
 * reopen the file with plisttest::open to compare what comes back.
 */
#include <gtest/gtest.h>

#include <string>

#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/app/data/PlistNode.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::describe;
using plisttest::newNode;
using plisttest::written;

// At level 1 the root's lines start with one tab and the entries of the nested "inner" dict with
// two, so each level of nesting adds exactly one tab.
TEST(plistWriter, IndentsEachLevelByOneTab) {
    auto root = newNode();
    root->SetString("name", "x");
    root->child("inner")->SetInteger("n", 1);
    EXPECT_EQ(written(root, 1),
              "\t<key>name</key>\n"
              "\t<string>x</string>\n"
              "\t<key>inner</key>\n"
              "\t<dict>\n"
              "\t\t<key>n</key>\n"
              "\t\t<integer>1</integer>\n"
              "\t</dict>\n");
}

// A negative level is treated like zero: -3 gives no tabs rather than failing or wrapping around.
TEST(plistWriter, LevelZeroOrLessHasNoIndentation) {
    auto root = newNode();
    root->SetString("a", "b");
    EXPECT_EQ(written(root, 0), "<key>a</key>\n<string>b</string>\n");
    EXPECT_EQ(written(root, -3), "<key>a</key>\n<string>b</string>\n");
}

// Array items get no key line and are indented one level deeper than the array's own key and tags.
TEST(plistWriter, ArraysHaveNoKeyLines) {
    auto root = newNode();
    root->AddArray("list");
    auto list = root->child("list");
    list->AppendString("a");
    list->AppendString("b");
    list->AppendString("c");
    EXPECT_EQ(written(root, 1),
              "\t<key>list</key>\n"
              "\t<array>\n"
              "\t\t<string>a</string>\n"
              "\t\t<string>b</string>\n"
              "\t\t<string>c</string>\n"
              "\t</array>\n");
}

// A dict or array with nothing in it is written as a self-closing element on one line, not as an
// open and a close tag.
TEST(plistWriter, EmptyContainersAreOneLine) {
    auto root = newNode();
    root->AddChild("d");
    root->AddArray("a");
    EXPECT_EQ(written(root, 1),
              "\t<key>d</key>\n"
              "\t<dict/>\n"
              "\t<key>a</key>\n"
              "\t<array/>\n");
}

// Only values are escaped: the key "k<ey>&" is written as it stands, while the string gets &lt;,
// &gt; and &amp;.
TEST(plistWriter, AngleBracketsAndAmpersandsOfValuesAreEscaped) {
    auto root = newNode();
    root->SetString("k<ey>&", "a<b> & c");
    EXPECT_EQ(written(root, 1),
              "\t<key>k<ey>&</key>\n"
              "\t<string>a&lt;b&gt; &amp; c</string>\n");
}

// A stored text keeps the references it was read with; any other "&" is written as "&amp;", so
// that the file is XML and GetString gives back the same text.
TEST(plistWriter, AnAmpersandThatStartsNoReferenceIsWrittenAsOne) {
    // stored is the text passed to SetString and SetData; written is what must appear in the file
    // for both.
    struct Case {
        const char* stored;
        const char* written;
        const char* text;  // GetString, before and after
    };
    // Examples: in "AT&T &" neither ampersand starts a reference, so each becomes &amp;. The five
    // named references are kept, and GetString decodes only those (the third case gives & < > "
    // '). "&#39;" and "&#x27;" are kept, but "&#X27;" (capital X) and "&#12" (no semicolon) are
    // escaped. Named references must match in case and end in a semicolon, so "&AMP;" and "&amp"
    // are escaped too.
    const Case cases[] = {
        {"Tom && Jerry", "Tom &amp;&amp; Jerry", "Tom && Jerry"},
        {"AT&T &", "AT&amp;T &amp;", "AT&T &"},
        {"&amp; &lt; &gt; &quot; &apos;", "&amp; &lt; &gt; &quot; &apos;", "& < > \" '"},
        {"&#39; &#x27; &#X27; &#; &#x; &#12 &#a;",
         "&#39; &#x27; &amp;#X27; &amp;#; &amp;#x; &amp;#12 &amp;#a;",
         "&#39; &#x27; &#X27; &#; &#x; &#12 &#a;"},
        {"&AMP; &nbsp; &amp &lt", "&amp;AMP; &amp;nbsp; &amp;amp &amp;lt", "&AMP; &nbsp; &amp &lt"},
        {"a<&>b", "a&lt;&amp;&gt;b", "a<&>b"},
        // The number of a character that XML does not hold is no reference a file may hold.
        {"&#1; &#0; &#x1F; &#xFFFE; &#xffff; &#xD800; &#xDFFF; &#99999999999; &#x110000;",
         "&amp;#1; &amp;#0; &amp;#x1F; &amp;#xFFFE; &amp;#xffff; &amp;#xD800; &amp;#xDFFF; "
         "&amp;#99999999999; &amp;#x110000;",
         "&#1; &#0; &#x1F; &#xFFFE; &#xffff; &#xD800; &#xDFFF; &#99999999999; &#x110000;"},
        {"&#9; &#xA; &#13; &#32; &#xD7FF; &#xE000; &#xFFFD; &#x10000; &#x10FFFF; &#00065;",
         "&#9; &#xA; &#13; &#32; &#xD7FF; &#xE000; &#xFFFD; &#x10000; &#x10FFFF; &#00065;",
         "&#9; &#xA; &#13; &#32; &#xD7FF; &#xE000; &#xFFFD; &#x10000; &#x10FFFF; &#00065;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // constructor must give the document its file before Save can write it.
        auto doc = pf::make<plist>();
        auto file = plisttest::freshPath();
        doc->constructor(file);
        doc->root()->SetString("s", c.stored);
        // The same text is stored as data so that data bodies are shown to be escaped the same way
        // as strings.
        doc->root()->SetData("d", c.stored);
        EXPECT_EQ(doc->root()->GetString("s").str(), c.text);
        ASSERT_TRUE(doc->Save());
        const std::string text = plisttest::readFile(*file);
        EXPECT_NE(text.find(std::string("\t<string>") + c.written + "</string>\n"),
                  std::string::npos);
        // A data body has no element around it, so its line is just a tab, the written text and a
        // newline.
        EXPECT_NE(text.find(std::string("\t") + c.written + "\n"), std::string::npos);
        QString error;
        // An empty error shows the saved file is well-formed XML; the parsed tree itself is not
        // examined.
        const svtest::PlistNode xml = svtest::readPlist(QByteArray::fromStdString(text), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        auto again = plisttest::open(file);
        EXPECT_TRUE(again->readAsWritten());
        // Reading the file back turns the written references into the same text GetString gave
        // before the save.
        EXPECT_EQ(again->root()->GetString("s").str(), c.text);
    }
}

// No reference stands for a control character other than tab and the line ends, for U+FFFE or
// U+FFFF, nor for a byte that is no UTF-8: each is written as U+FFFD, so that the file is XML.
TEST(plistWriter, CharactersThatXmlDoesNotHoldAreWrittenAsReplacementCharacters) {
    struct Case {
        std::string stored;
        std::string written;
    };
    // r is the replacement that each rejected character or byte becomes. For example, the
    // three-byte case gives three r, one per byte, not one for the whole sequence.
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"a\x01"
         "b",
         "a" + r + "b"},
        {std::string("a\0b", 3), "a" + r + "b"},
        {"\x08\x0B\x0C\x0E\x1F", r + r + r + r + r},
        {"x\xEF\xBF\xBE\xEF\xBF\xBFy", "x" + r + r + "y"},
        {"ann\xE9!", "ann" + r + "!"},
        {"\xED\xA0\x80", r + r + r},
        {"\tann\x7F\xC2\x85\xEF\xBF\xBD\xF0\x9F\x98\x80",
         "\tann\x7F\xC2\x85\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        auto doc = pf::make<plist>();
        auto file = plisttest::freshPath();
        doc->constructor(file);
        doc->root()->SetString("s", pf::String(c.stored));
        doc->root()->SetData("d", pf::String(c.stored));
        // What the tree holds stays as it was set.
        EXPECT_EQ(doc->root()->GetString("s").str(), c.stored);
        // Replacement happens only in the written file, so the saved text differs from the tree
        // from here on.
        ASSERT_TRUE(doc->Save());
        const std::string text = plisttest::readFile(*file);
        EXPECT_NE(text.find("\t<string>" + c.written + "</string>\n"), std::string::npos);
        EXPECT_NE(text.find("\t" + c.written + "\n"), std::string::npos);
        QString error;
        const svtest::PlistNode xml = svtest::readPlist(QByteArray::fromStdString(text), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        auto again = plisttest::open(file);
        EXPECT_TRUE(again->readAsWritten());
        // After reopening, GetString gives the replaced text, because the replacements are what
        // the file now holds.
        EXPECT_EQ(again->root()->GetString("s").str(), c.written);
    }
}

// name becomes the test's suffix, text is the stored boolean value, and line is the expected
// output line.
struct BooleanCase {
    const char* name;
    const char* text;
    const char* line;
};

class Booleans : public testing::TestWithParam<BooleanCase> {};

// The type and value tables are set directly so that any text can be stored as a boolean. Only
// "true" in any mix of case gives <true/>; everything else, "yes" and empty included, gives
// <false/>.
TEST_P(Booleans, TrueInAnyCaseIsTrue) {
    auto root = newNode(true);
    root->types.setValue("0", "boolean");
    root->values.setValue("0", GetParam().text);
    EXPECT_EQ(written(root, 0), std::string(GetParam().line) + "\n");
}

// The lambda names each instance after its param.name, giving names such as
// Cases/Booleans.TrueInAnyCaseIsTrue/Upper.
INSTANTIATE_TEST_SUITE_P(Cases, Booleans,
                         testing::Values(BooleanCase{"Lower", "true", "<true/>"},
                                         BooleanCase{"Upper", "TRUE", "<true/>"},
                                         BooleanCase{"Mixed", "True", "<true/>"},
                                         BooleanCase{"False", "false", "<false/>"},
                                         BooleanCase{"Other", "yes", "<false/>"},
                                         BooleanCase{"Empty", "", "<false/>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The data tags and body each take a line at the same indent, and the body is escaped like a
// string, so "QU<JD" at level 2 becomes "\t\tQU&lt;JD".
TEST(plistWriter, DataIsThreeLines) {
    auto root = newNode();
    root->SetData("blob", "QU<JD");
    EXPECT_EQ(written(root, 2),
              "\t\t<key>blob</key>\n"
              "\t\t<data>\n"
              "\t\tQU&lt;JD\n"
              "\t\t</data>\n");
}

// A type name the writer does not handle specially is used as the element name. A type with no
// value text gives an empty element.
TEST(plistWriter, OtherTypeNamesAreTheElementName) {
    auto root = newNode();
    root->types.setValue("c", "custom");
    root->values.setValue("c", "v");
    root->types.setValue("none", "string");  // a type without a value text
    EXPECT_EQ(written(root, 0),
              "<key>c</key>\n<custom>v</custom>\n<key>none</key>\n<string></string>\n");
}

// A container type with no child node behind it writes its key line and nothing after it.
TEST(plistWriter, AContainerEntryWithoutItsChildWritesOnlyItsKey) {
    auto root = newNode();
    root->types.setValue("orphan", "dict");
    EXPECT_EQ(written(root, 0), "<key>orphan</key>\n");
}

// The round trip covers every value type, an empty dict, a dict inside an array and an array
// inside an array; describe flattens the tree so that one comparison checks everything.
TEST(plistWriter, WrittenTreesReadBackTheSame) {
    auto doc = pf::make<plist>();
    auto file = plisttest::freshPath();
    doc->constructor(file);
    auto root = doc->root();
    // The "&amp;" here is stored text, so it stays a reference in the file and reads back
    // unchanged.
    root->SetString("s", "a<b>&amp;c");
    root->SetInteger("i", -12);
    root->SetDouble("r", 2.5);
    root->SetBoolean("t", true);
    root->SetBoolean("f", false);
    root->SetDate("d", pf::Date(2012, 6, 8, 16, 0, 0, 0.0));
    root->SetData("data", "QUJD");
    root->child("empty");
    root->AddArray("list");
    auto list = root->child("list");
    list->AppendString("x");
    list->AppendDict();
    // The dict appended second sits at index 1, and child reaches it by that index given as the
    // key "1".
    list->child("1")->SetString("deep", "y");
    list->AppendArray();
    list->index(2)->AppendInteger(3);
    ASSERT_TRUE(doc->Save());
    // The tree is described after Save, so anything Save changed in the tree is in both
    // descriptions.
    const std::string before = describe(*root);
    auto again = plisttest::open(file);
    EXPECT_FALSE(again->error);
    EXPECT_EQ(describe(*again->root()), before);
}

TEST(plistWriter, AMultiLineTextComesBackJoinedByCr) {
    auto doc = pf::make<plist>();
    auto file = plisttest::freshPath();
    doc->constructor(file);
    doc->root()->SetString("a", "one\ntwo");
    doc->root()->SetString("b", "Kolo z 16\r");
    ASSERT_TRUE(doc->Save());
    auto again = plisttest::open(file);
    // Each line of a multi-line text comes back ending in CR, the last one included: "one\ntwo"
    // reads as "one\rtwo\r". A text that already ends in CR is not given a second one.
    EXPECT_EQ(again->root()->GetString("a").str(), "one\rtwo\r");
    EXPECT_EQ(again->root()->GetString("b").str(), "Kolo z 16\r");
}

}  // namespace
