/*
 * Checks how the plist reader turns property-list text into a tree of plistDict nodes. Each test
 * builds text from plisttest::kHeader and a body, or hands a body to openBody. It then compares
 * describe's one-line picture of the tree, the stored texts, the node links or the document's
 * flags with expected values. In that picture a dict shows as "{key:type=value;}", an array as its
 * type then "[index:...]", and a CR inside a value as a backslash and r. Two parameterised suites
 * run one body through six layouts and many small bodies each against its own tree; later tests
 * cover long values, array counters, stream loading, stray tags, endedWhole, readAsWritten and
 * CDATA sections.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/TextInputStream.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/app/data/PlistNode.h"
#include "tests/plist/PlistTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using plisttest::describe;
using plisttest::openBody;

// One body in the writer's layout: each line with its indentation depth.
struct IndentedLine {
    // Number of tab characters layout puts before text when indent is true; ignored otherwise.
    int depth;
    const char* text;
};

// Holds one of each form the reader must join or decode: a nested dict with a filled and a
// self-closed array, two strings whose text runs over lines, data split over indented lines,
// entities, a date, a boolean and an integer. Every layout must give kExpectedTree from it.
const std::vector<IndentedLine> kBody = {
    {1, "<key>Groups</key>"},
    {1, "<dict>"},
    {2, "<key>G_A</key>"},
    {2, "<array>"},
    {3, "<string>POL</string>"},
    {3, "<string>GRE</string>"},
    {2, "</array>"},
    {2, "<key>Empty</key>"},
    {2, "<array/>"},
    {1, "</dict>"},
    {1, "<key>Note</key>"},
    {1, "<string>first"},
    {1, "second</string>"},
    {1, "<key>Stage</key>"},
    {1, "<string>Kolo z 16"},
    {1, "</string>"},
    {1, "<key>Blob</key>"},
    {1, "<data>"},
    {2, "QUJD"},
    {2, "REVG"},
    {1, "</data>"},
    {1, "<key>Name</key>"},
    {1, "<string>O&apos;Neill &lt;b&gt;</string>"},
    {1, "<key>Date</key>"},
    {1, "<date>2012-06-08T16:00:00Z</date>"},
    {1, "<key>On</key>"},
    {1, "<true/>"},
    {1, "<key>Count</key>"},
    {1, "<integer>31</integer>"},
};

// Builds a full document: the shared header lines, each body line with depth tabs in front when
// indent is true, then the closing dict and plist lines. Every line, the last one too, ends with
// eol; for example {2, "<array>"} with "\r\n" and tabs becomes two tabs, "<array>", CR, LF.
std::string layout(const std::string& eol, bool indent) {
    std::string text;
    for (const auto& line : plisttest::kHeader)
        text += line + eol;
    for (const auto& line : kBody)
        text += (indent ? std::string(static_cast<std::size_t>(line.depth), '\t') : "") +
                line.text + eol;
    text += "</dict>" + eol + "</plist>" + eol;
    return text;
}

// The same picture for every layout. Each line of a value over lines gets a CR after it whatever
// eol was, so "first" and "second</string>" give first, CR, second, CR. Data lines join with no
// break and their tabs dropped, and &lt; and &gt; are decoded while &apos; stays as written.
const char* const kExpectedTree =
    "{Groups:dict{G_A:array[0:string=POL;1:string=GRE;];Empty:array[];};"
    "Note:string=first\\rsecond\\r;Stage:string=Kolo z 16\\r;Blob:data=QUJDREVG;"
    "Name:string=O&apos;Neill <b>;Date:date=2012-06-08T16:00:00Z;On:boolean=true;"
    "Count:integer=31;}";

// One layout: name becomes the instance's suffix, eol ends every line, and indent chooses whether
// tabs are added.
struct LayoutCase {
    const char* name;
    const char* eol;
    bool indent;
};

class Layouts : public testing::TestWithParam<LayoutCase> {};

// Only the layout changes between instances, so any difference in error, tree or counter comes
// from line ends or tabs.
TEST_P(Layouts, GiveTheSameTree) {
    auto doc = plisttest::openText(layout(GetParam().eol, GetParam().indent));
    EXPECT_FALSE(doc->error) << doc->errorMessage.str();
    EXPECT_EQ(describe(*doc->root()), kExpectedTree);
    // An array's indexOf ends at the number of elements it read, here 2 for the two strings of
    // G_A.
    EXPECT_EQ(doc->root()->child("Groups")->child("G_A")->indexOf, 2);
}

// Three line ends, each with and without tabs; the lambda turns each case's name into the instance
// name.
INSTANTIATE_TEST_SUITE_P(Cases, Layouts,
                         testing::Values(LayoutCase{"CrUnindented", "\r", false},
                                         LayoutCase{"CrTabs", "\r", true},
                                         LayoutCase{"LfTabs", "\n", true},
                                         LayoutCase{"LfUnindented", "\n", false},
                                         LayoutCase{"CrLfTabs", "\r\n", true},
                                         LayoutCase{"CrLfUnindented", "\r\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bodies and the trees they give.
struct BodyCase {
    const char* name;
    // Body lines only; openBody supplies the rest of the document.
    std::vector<std::string> body;
    // describe's picture that the tree must match exactly.
    const char* tree;
};

class Bodies : public testing::TestWithParam<BodyCase> {};

// Only the tree is compared; error and the ending flags are left to other tests.
TEST_P(Bodies, GiveTheirTree) {
    auto doc = openBody(GetParam().body);
    EXPECT_EQ(describe(*doc->root()), GetParam().tree);
}

// Several cases pin down recovery rather than plain reading. An empty line inside an array still
// uses up an index (x is 0, y is 2), and a key straight after a key leaves nothing for the first.
// A key on an element's line inside an array names that element in place of its index, and text
// after "</key>" stays part of the key name. Unknown or oddly cased element names become the type
// as written, and a value still open at a closing line keeps its key and type but no text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Bodies,
    testing::Values(
        BodyCase{"ArrayOfFourStrings",
                 {"<key>a</key>", "<array>", "<string>w</string>", "<string>x</string>",
                  "<string>y</string>", "<string>z</string>", "</array>"},
                 "{a:array[0:string=w;1:string=x;2:string=y;3:string=z;];}"},
        BodyCase{
            "EmptyLineInAnArrayUsesAnIndex",
            {"<key>a</key>", "<array>", "<string>x</string>", "", "<string>y</string>", "</array>"},
            "{a:array[0:string=x;2:string=y;];}"},
        BodyCase{"EmptyLineInADictionaryChangesNothing",
                 {"<key>a</key>", "", "<string>x</string>", ""},
                 "{a:string=x;}"},
        BodyCase{
            "ArraysOfArrays",
            {"<key>a</key>", "<array>", "<array>", "<integer>1</integer>", "<integer>2</integer>",
             "</array>", "<array>", "<integer>3</integer>", "</array>", "</array>"},
            "{a:array[0:array[0:integer=1;1:integer=2;];1:array[0:integer=3;];];}"},
        BodyCase{"KeyLineAfterKeyLineStoresNothingForTheFirst",
                 {"<key>a</key>", "<key>b</key>", "<string>x</string>"},
                 "{b:string=x;}"},
        BodyCase{
            "SelfClosedContainers",
            {"<key>d</key>", "<dict/>", "<key>a</key>", "<array/>", "<key>l</key>", "<array>",
             "<dict/>", "<string>x</string>", "</array>", "<key>after</key>", "<string>y</string>"},
            "{d:dict{};a:array[];l:array[0:dict{};1:string=x;];after:string=y;}"},
        BodyCase{"EmptyStrings",
                 {"<key>a</key>", "<string></string>", "<key>b</key>", "<string/>"},
                 "{a:string=;b:string=;}"},
        BodyCase{"ValueOverLines",
                 {"<key>a</key>", "<string>Kolo z 16", "</string>", "<key>b</key>", "<string>a",
                  "b</string>", "<key>c</key>", "<string>1", "", "3</string>"},
                 "{a:string=Kolo z 16\\r;b:string=a\\rb\\r;c:string=1\\r\\r3\\r;}"},
        BodyCase{"DataOverLines",
                 {"<key>d</key>", "<data>", "\t\tQUJD", "\tREVG", "R0hJ", "</data>"},
                 "{d:data=QUJDREVGR0hJ;}"},
        BodyCase{"Entities",
                 {"<key>a&lt;b</key>", "<string>&lt;x&gt; &amp; &quot;</string>"},
                 "{a&lt;b:string=<x> &amp; &quot;;}"},
        BodyCase{"LetterCaseOfTags",
                 {"<key>t</key>", "<TRUE/>", "<key>f</key>", "<False/>", "<key>d</key>", "<Dict>",
                  "<key>x</key>", "<String>y</String>", "</dict>"},
                 "{t:boolean=true;f:boolean=false;d:Dict{x:String=y;};}"},
        BodyCase{"KeyInsideAnArrayReplacesTheIndexKey",
                 {"<key>a</key>", "<array>", "<key>named</key><string>x</string>",
                  "<key>lost</key>", "<string>y</string>", "</array>"},
                 "{a:array[named:string=x;2:string=y;];}"},
        BodyCase{"SeveralElementsOnOneLine",
                 {"<key>a</key><string>x</string>", "<key>b</key><integer>2</integer>"},
                 "{a:string=x;b:integer=2;}"},
        BodyCase{
            "ClosingTagAfterAValueIsNotTheClosingLine",
            {"<key>a</key>", "<dict>", "<key>b</key>", "<string>x</string></dict>", "<key>c</key>",
             "<string>y</string>", "</dict>", "<key>d</key>", "<string>z</string>"},
            "{a:dict{b:string=x;c:string=y;};d:string=z;}"},
        BodyCase{"ElementsAfterAnOpeningTagBelongToTheParent",
                 {"<key>a</key>", "<dict><key>b</key>", "<key>in</key>", "<string>x</string>",
                  "</dict>", "<string>y</string>"},
                 "{a:dict{in:string=x;};b:string=y;}"},
        BodyCase{"EmptyContainerOnOneLine",
                 {"<key>a</key>", "<dict></dict>", "<key>b</key>", "<array> </array>",
                  "<key>c</key>", "<string>x</string>"},
                 "{a:dict{};b:array[];c:string=x;}"},
        BodyCase{"CommentsAndProcessingInstructionsAreSkipped",
                 {"<!-- a comment -->", "<key>a</key>", "<array>", "<!-- in an array -->",
                  "<string>x</string>", "<!-- over", "several <key>no</key>", "lines -->",
                  "<string>y</string><!-- after -->", "<?pi data?>", "</array>",
                  "<key>b</key><!-- between --><string>z</string>"},
                 "{a:array[0:string=x;1:string=y;];b:string=z;}"},
        BodyCase{"ValueStillOpenAtTheClosingLineIsDropped",
                 {"<key>a</key>", "<dict>", "<key>b</key>", "<string>open", "</dict>",
                  "<key>c</key>", "<string>x</string>"},
                 "{a:dict{b:string;};c:string=x;}"},
        BodyCase{"SameKeyTwice",
                 {"<key>a</key>", "<string>1</string>", "<key>a</key>", "<string>2</string>"},
                 "{a:string=2;}"},
        BodyCase{"KeyWithTextAfterItsClosingTag",
                 {"<key>a</key> ", "<string>x</string>"},
                 "{a</key> :string=x;}"},
        BodyCase{"OtherElementNamesBecomeTheType",
                 {"<key>a</key>", "<custom>v</custom>", "<key>b</key>", "<empty/>"},
                 "{a:custom=v;b:empty=;}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Long values come whole, wherever they stand; a stray closing tag after one stores it again.
TEST(plistReader, LongValuesAreReadWhole) {
    // x runs past 4096 characters; y's length is the one short of 4096 named in its case.
    const std::string x(5000, 'x');
    const std::string y(4095, 'y');
    struct Case {
        const char* name;
        std::vector<std::string> body;
        // Key and expected text, looked up in the root's raw values map so the type is not
        // checked.
        std::vector<std::pair<std::string, std::string>> values;
    };
    // In the stray-tag cases a lone closing tag after a long value leaves a with x; under a new
    // <key>b</key> the same x is stored again for b. The array case lists no values here; its
    // elements are checked after the loop.
    const std::vector<Case> cases = {
        {"alone on its line", {"<key>a</key>", "<string>" + x + "</string>"}, {{"a", x}}},
        {"one byte short of 4096", {"<key>a</key>", "<string>" + y + "</string>"}, {{"a", y}}},
        {"with references",
         {"<key>a</key>", "<string>" + x + "&lt;b&gt;</string>"},
         {{"a", x + "<b>"}}},
        {"another element after it on the line",
         {"<key>a</key>", "<string>" + x + "</string><key>b</key>", "<string>z</string>"},
         {{"a", x}, {"b", "z"}}},
        {"a stray closing tag after it",
         {"<key>a</key>", "<string>" + x + "</string>", "</string>"},
         {{"a", x}}},
        {"a stray closing tag under the next key",
         {"<key>a</key>", "<string>" + x + "</string>", "<key>b</key>", "</string>"},
         {{"a", x}, {"b", x}}},
        {"a stray closing tag after a boolean under its key",
         {"<key>a</key>", "<string>" + x + "</string>", "<true/>", "</boolean>"},
         {{"a", x}}},
        {"in an array",
         {"<key>a</key>", "<array>", "<string>" + x + "</string>", "<string>" + y + "</string>",
          "</array>"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = openBody(c.body);
        // The stored texts, typed or not.
        for (const auto& [key, value] : c.values) {
            // find gives a pointer to the stored text or null; ASSERT_TRUE returns from the whole
            // test, so a missing key also skips every case after it.
            const pf::String* stored = doc->root()->values.find(pf::String(key));
            ASSERT_TRUE(stored) << key;
            EXPECT_EQ(stored->str(), value) << key;
        }
    }
    // The array case is opened again because its texts sit in the child a under the keys "0" and
    // "1", not in the root.
    auto doc = openBody(cases.back().body);
    auto array = doc->root()->child("a");
    ASSERT_EQ(array->count(), 2);
    EXPECT_EQ(array->GetString("0").str(), x);
    EXPECT_EQ(array->GetString("1").str(), y);
}

// indexOf counts the elements an array read: four for the flat array, one for the outer array
// holding one array, two for that inner array.
TEST(plistReader, AnArrayCountsItsLines) {
    auto doc = openBody({"<key>a</key>", "<array>", "<string>w</string>", "<string>x</string>",
                         "<string>y</string>", "<string>z</string>", "</array>"});
    EXPECT_EQ(doc->root()->child("a")->indexOf, 4);
    auto nested = openBody({"<key>a</key>", "<array>", "<array>", "<integer>1</integer>",
                            "<integer>2</integer>", "</array>", "</array>"});
    auto outer = nested->root()->child("a");
    EXPECT_EQ(outer->indexOf, 1);
    EXPECT_EQ(outer->index(0)->indexOf, 2);
}

// An array element is named by its index and links to the array as parent, which links to the
// root; rootClass leads from the element to the document.
TEST(plistReader, ChildrenKnowTheirPlace) {
    auto doc = openBody({"<key>a</key>", "<array>", "<dict>", "<key>k</key>", "<string>v</string>",
                         "</dict>", "</array>"});
    auto a = doc->root()->child("a");
    auto element = a->index(0);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->name.str(), "0");
    EXPECT_EQ(element->parent, a.get());
    EXPECT_EQ(a->parent, doc->root().get());
    EXPECT_EQ(plistTestAccess::rootClass(*element), doc.get());
    // A dict counts no elements, so its indexOf is -1.
    EXPECT_EQ(element->indexOf, -1);
}

// The text has no closing lines and leaves b's dict open; no error is set, and c's entry inside
// the open dict is kept.
TEST(plistReader, AFileThatEndsEarlyKeepsWhatWasRead) {
    std::string text;
    for (const auto& line : plisttest::kHeader)
        text += line + "\n";
    text += "<key>a</key>\n<string>x</string>\n<key>b</key>\n<dict>\n<key>c</key>\n";
    text += "<integer>1</integer>\n";
    auto doc = plisttest::openText(text);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(describe(*doc->root()), "{a:string=x;b:dict{c:integer=1;};}");
}

// With a null stream and false as its last argument, Load still drops the entry set before it,
// takes the given name and resets indexOf to -1.
TEST(plistReader, LoadWithoutReadingGivesAnEmptyNode) {
    auto node = plisttest::newNode();
    node->SetString("old", "x");
    node->Load(nullptr, "root", false, nullptr, nullptr, false);
    EXPECT_EQ(node->count(), 0);
    EXPECT_EQ(node->name.str(), "root");
    EXPECT_EQ(node->indexOf, -1);
}

// The stream holds only a dict's body with CR line ends and no header, and Load takes it as the
// node's content.
TEST(plistReader, LoadReadsFromAStream) {
    auto node = plisttest::newNode();
    auto stream = pf::TextInputStream::FromBytes(
        "<key>a</key>\r<string>x</string>\r</dict>\r<key>after</key>\r");
    node->Load(stream, "part", false, nullptr, nullptr, true);
    EXPECT_EQ(describe(*node), "{a:string=x;}");
    // The stream stops after the node's closing line.
    EXPECT_EQ(stream->ReadLine().str(), "<key>after</key>");
}

// The first "</dict>" closes element 0; the stray lines after it end up inside a as the entries
// shown in the expected picture, and b with its y is not in the tree at all.
TEST(plistReader, StrayClosingTagInAnArrayDoesNotBreakTheTree) {
    auto doc = openBody({"<key>a</key>", "<array>", "<dict>", "<key>k</key>", "<string>v</string>",
                         "</dict>", "</dict>", "<string>x</string>", "</array>", "</array>",
                         "<key>b</key>", "<string>y</string>"});
    // The dict stays element 0; the stray tags become entries of their own.
    EXPECT_EQ(describe(*doc->root()),
              "{a:array[0:dict{k:string=v;};2:/plist;stray 1{:/array=x;};];}");
    auto a = doc->root()->child("a");
    ASSERT_TRUE(a->index(0));
    EXPECT_EQ(a->index(0)->GetString("k").str(), "v");
    // Appending takes a number that no child holds, and writing still works.
    a->AppendString("z");
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(a->indexOf, 3);
    EXPECT_EQ(a->GetString("3").str(), "z");
    // The written text nests the dict two tabs in and puts the appended string last in the array,
    // with LF line ends.
    const std::string text = plisttest::written(doc->root(), 1);
    EXPECT_NE(text.find("\t\t<dict>\n\t\t\t<key>k</key>\n\t\t\t<string>v</string>\n\t\t</dict>\n"),
              std::string::npos);
    EXPECT_NE(text.find("\t\t<string>z</string>\n\t</array>\n"), std::string::npos);
}

// A line such as "?x>" would be taken for an element named "?x", which the writer gives back as
// a processing instruction: such names (and "!--") are no elements, so a save reads back.
TEST(plistReader, ANameThatWouldBeWrittenAsMarkupIsNoElement) {
    // "?x>" under a and "!--y/>" under b store nothing, so only c is stored; Save writes to
    // savePath, and reading that file back gives the same picture.
    auto doc = openBody(
        {"<key>a</key>", "?x>", "<key>b</key>", "!--y/>", "<key>c</key>", "<string>z</string>"});
    EXPECT_EQ(describe(*doc->root()), "{c:string=z;}");
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(describe(*plisttest::open(doc->savePath)->root()), "{c:string=z;}");
}

// Whether a file ended as a whole document; the tree read is the same either way.
TEST(plistReader, TellsWhetherTheFileEndedWhole) {
    std::string header;
    for (const auto& line : plisttest::kHeader)
        header += line + "\n";
    const std::string body =
        "<key>a</key>\n<array>\n<dict>\n<key>k</key>\n<string>v</string>\n</dict>\n</array>\n";
    struct Case {
        const char* name;
        std::string text;
        bool whole;
    };
    // Whole means the closing plist line came after the root's end, in any letter case, with
    // blanks around it and blank lines or comments allowed before it. A missing or cut closing
    // line, other content after the root, or a cut anywhere inside makes it not whole. None of
    // these texts set error.
    const Case cases[] = {
        {"whole", header + body + "</dict>\n</plist>\n", true},
        {"no line end after the last line", header + body + "</dict>\n</plist>", true},
        {"carriage returns", header + body + "</dict>\r</plist>\r", true},
        {"blank lines and a comment before the closing line",
         header + body + "</dict>\n\n<!-- end -->\n  </PLIST>  \n", true},
        {"no closing plist line", header + body + "</dict>\n", false},
        {"a closing plist line cut short", header + body + "</dict>\n</plis", false},
        {"something else after the root", header + body + "</dict>\n<key>b</key>\n</plist>\n",
         false},
        {"root not closed", header + body, false},
        {"cut inside the array", header + "<key>a</key>\n<array>\n<string>x</string>\n", false},
        {"cut inside a dict element",
         header + "<key>a</key>\n<array>\n<dict>\n<key>k</key>\n<string>v</string>\n", false},
        {"cut inside a value", header + "<key>a</key>\n<string>one\ntw", false},
        {"cut inside a tag", header + "<key>a</key>\n<str", false},
        {"header only", header, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = plisttest::openText(c.text);
        EXPECT_FALSE(doc->error);
        EXPECT_EQ(doc->endedWhole(), c.whole);
    }
    // A file that is no property list, and a missing one.
    EXPECT_FALSE(plisttest::openText("hello\n")->endedWhole());
    EXPECT_FALSE(plisttest::open(plisttest::freshPath())->endedWhole());
    // The same tree whether or not the end came.
    EXPECT_EQ(describe(*plisttest::openText(header + body)->root()),
              describe(*plisttest::openText(header + body + "</dict>\n</plist>\n")->root()));
}

// Whether every line had a form the reader takes as written: the writer's, and several elements
// cut apart at "><" where no child opens. Other forms may give another tree than the file says.
TEST(plistReader, TellsWhetherEveryLineWasReadAsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> body;
        bool asWritten;
    };
    // Read as written holds for the writer's layout, a key and value on one line, a value over
    // lines, empty containers on one line, and comments and blank lines. Nesting on one line,
    // attributes, blank indentation, stray tags, stray text or a key in an array each make it
    // false.
    const Case cases[] = {
        {"the writer's layout",
         {"\t<key>a</key>", "\t<dict>", "\t\t<key>b</key>", "\t\t<string>x</string>", "\t</dict>",
          "\t<key>l</key>", "\t<array>", "\t\t<integer>1</integer>", "\t\t<true/>", "\t</array>",
          "\t<key>e</key>", "\t<dict/>", "\t<key>d</key>", "\t<data>", "\tQUJD", "\t</data>"},
         true},
        {"a key and its value on one line", {"<key>a</key><string>x</string>"}, true},
        {"a value over lines", {"<key>a</key>", "<string>one", "two</string>"}, true},
        {"empty containers on one line",
         {"<key>a</key>", "<dict></dict>", "<key>b</key>", "<array> </array>"},
         true},
        {"comments and blank lines", {"<!-- note -->", "", "<key>a</key>", "<string/>"}, true},
        {"a nested dict on one line",
         {"<key>x</key>", "<dict><key>a</key><string>b</string></dict>", "<key>y</key>",
          "<string>z</string>"},
         false},
        {"an element after an opening tag",
         {"<key>a</key>", "<dict><key>b</key>", "</dict>"},
         false},
        {"a closing tag after a value",
         {"<key>a</key>", "<dict>", "<key>b</key>", "<string>x</string></dict>", "</dict>"},
         false},
        {"an array's elements on one line",
         {"<key>a</key>", "<array>", "<string>x</string><string>y</string>", "</array>"},
         false},
        {"two values under one key",
         {"<key>a</key>", "<string>x</string>", "<string>y</string>"},
         false},
        {"a stray closing tag",
         {"<key>a</key>", "<array>", "<dict/>", "</dict>", "</array>"},
         false},
        {"an element with attributes", {"<key>a</key>", "<string id=\"1\">x</string>"}, false},
        {"an element indented with blanks", {"<key>a</key>", "  <string>x</string>"}, false},
        {"a value still open at the closing line",
         {"<key>a</key>", "<dict>", "<key>b</key>", "<string>x", "</dict>"},
         false},
        {"text after a key", {"<key>a</key> ", "<string>x</string>"}, false},
        {"text outside any element", {"<key>a</key>", "hello", "<string>x</string>"}, false},
        {"text after a self-closed element", {"<key>a</key>", "<true/>x"}, false},
        {"a key inside an array", {"<key>a</key>", "<array>", "<key>k</key>", "</array>"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = openBody(c.body);
        EXPECT_FALSE(doc->error);
        // An implication: a case marked as written must also have ended whole, while cases marked
        // otherwise pass whatever endedWhole says.
        EXPECT_TRUE(doc->endedWhole() || !c.asWritten);
        EXPECT_EQ(doc->readAsWritten(), c.asWritten);
    }
    // A file that does not end whole is not read as written.
    std::string header;
    for (const auto& line : plisttest::kHeader)
        header += line + "\n";
    // Header and body with no closing lines, and text that is no property list: neither counts as
    // read as written.
    EXPECT_FALSE(
        plisttest::openText(header + "<key>a</key>\n<string>x</string>\n")->readAsWritten());
    EXPECT_FALSE(plisttest::openText("hello\n")->readAsWritten());
}

// A CDATA section is the text it holds, markup characters included; the stored text holds "&"
// as "&amp;" (GetString gives "&"), as a value text in the writer's form would. Over lines it is
// read as any value over lines is; one that opens a line keeps the blanks its text starts with.
TEST(plistReader, ACdataSectionIsTheTextItHolds) {
    struct Case {
        const char* name;
        std::vector<std::string> body;
        const char* tree;
        const char* text;  // GetString of "a" ("" for a container)
    };
    // The ampersand case shows the two forms: the tree stores "&amp;&amp;" for the section's "&&"
    // while GetString gives "&&". In "over lines" the key tag, the empty line and the "</string>"
    // inside the section are kept as text, each line ending in CR, and b after it is read
    // normally.
    const Case cases[] = {
        {"alone", {"<key>a</key>", "<string><![CDATA[RUS]]></string>"}, "{a:string=RUS;}", "RUS"},
        {"beside text",
         {"<key>a</key>", "<string>a<![CDATA[<b>]]>c</string>"},
         "{a:string=a<b>c;}",
         "a<b>c"},
        {"two sections",
         {"<key>a</key><string><![CDATA[R]]><![CDATA[US]]></string>"},
         "{a:string=RUS;}",
         "RUS"},
        {"empty", {"<key>a</key>", "<string><![CDATA[]]></string>"}, "{a:string=;}", ""},
        {"ampersands",
         {"<key>a</key>", "<string><![CDATA[Tom && Jerry]]> &amp; co</string>"},
         "{a:string=Tom &amp;&amp; Jerry &amp; co;}",
         "Tom && Jerry & co"},
        {"brackets and tags",
         {"<key>a</key>",
          "<string><![CDATA[]]]]><![CDATA[> a]]b <a><b></string><key>x</key>]]></string>",
          "<key>b</key>", "<string>y</string>"},
         "{a:string=]]> a]]b <a><b></string><key>x</key>;b:string=y;}",
         "]]> a]]b <a><b></string><key>x</key>"},
        {"a comment and an instruction in it",
         {"<key>a</key>", "<string><![CDATA[<!-- c --><?p i?>]]></string>"},
         "{a:string=<!-- c --><?p i?>;}",
         "<!-- c --><?p i?>"},
        {"inside a comment it is no section",
         {"<key>a</key>", "<string>x<!-- <![CDATA[ -->y</string>"},
         "{a:string=xy;}",
         "xy"},
        {"a key", {"<key><![CDATA[a]]></key>", "<string>v</string>"}, "{a:string=v;}", "v"},
        {"data",
         {"<key>a</key>", "<data>", "<![CDATA[QUJD]]>", "</data>"},
         "{a:data=QUJD;}",
         "QUJD"},
        {"over lines",
         {"<key>a</key>", "<string><![CDATA[one  ", "<key>two</key>", "", "\t</string>]]></string>",
          "<key>b</key>", "<string>y</string>"},
         "{a:string=one  \\r<key>two</key>\\r\\r</string>\\r;b:string=y;}",
         "one  \r<key>two</key>\r\r</string>\r"},
        {"in an array over lines",
         {"<key>a</key>", "<array>", "<string><![CDATA[x", "]]></string>", "<string>y</string>",
          "</array>"},
         "{a:array[0:string=x\\r;1:string=y;];}",
         ""},
        {"opening lines of a value over lines, blanks first in it",
         {"<key>a</key>", "<string>one", "<![CDATA[\ttwo]]>", "\t<![CDATA[\tthree]]>",
          "<![CDATA[\t]]>four</string>"},
         "{a:string=one\\r\ttwo\\r\tthree\\r\tfour\\r;}",
         "one\r\ttwo\r\tthree\r\tfour\r"},
    };
    // Every form here must also count as read as written, so a CDATA section is accepted wherever
    // a value's text may stand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = openBody(c.body);
        EXPECT_EQ(describe(*doc->root()), c.tree);
        EXPECT_TRUE(doc->readAsWritten());
        EXPECT_EQ(doc->root()->GetString("a").str(), c.text);
    }
}

// The fixture of CDATA forms (a seed of the fuzz target too) reads as written, laid out first or
// not, and each text is what an XML reader makes of it (line breaks as CR).
TEST(plistReader, TheCdataFixtureReadsAsAnXmlReaderReadsIt) {
    // The fixture is read from the source tree and parsed by svtest::readPlist into a PlistNode;
    // the ASSERT stops the test if that parse reports an error.
    const std::string text =
        svtest::readFile(svtest::sourceDir() + "/tests/plist/fixtures/cdata-lf.plist");
    QString error;
    const svtest::PlistNode xml = svtest::readPlist(QByteArray::fromStdString(text), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Each LF in the XML text becomes CR, since the reader under test ends each line of a value
    // with CR.
    auto xmlText = [&xml](const QString& key) {
        return xml.textOf(key).replace('\n', '\r').toStdString();
    };
    ASSERT_EQ(xmlText("Team"), "RUS");
    // Each pass builds its own document, once with normaliseLayout off and once on, and the same
    // texts must come out of both.
    for (bool tidy : {false, true}) {
        SCOPED_TRACE(tidy ? "laid out" : "as it stands");
        // normaliseLayout is set before constructor reads the file that writeFile made from the
        // text.
        auto doc = pf::make<plist>();
        doc->normaliseLayout = tidy;
        doc->constructor(plisttest::writeFile(text));
        EXPECT_TRUE(doc->readAsWritten());
        plistDict& root = *doc->root();
        // Six entries: the five strings checked below and the array Key.
        EXPECT_EQ(root.count(), 6);
        for (const char* key : {"Team", "Mixed", "Markup", "Lines", "Comment"})
            EXPECT_EQ(root.GetString(key).str(), xmlText(key)) << key;
        const svtest::PlistNode* array = xml.find("Key");
        ASSERT_TRUE(array);
        // Key holds a string at index 0, compared with the XML text, and data at index 1, which
        // both readers must give as QUJD.
        EXPECT_EQ(root.child("Key")->GetString("0").str(), array->textOf("0").toStdString());
        EXPECT_EQ(root.child("Key")->GetData("1").str(), "QUJD");
        EXPECT_EQ(array->textOf("1").toStdString(), "QUJD");
    }
}

// Markup in a value's text, a CDATA section cut short or one outside values: the file is not
// read as written, and no markup is taken for a value's text.
TEST(plistReader, MarkupThatIsNoCdataSectionIsNotReadAsWritten) {
    // Each body has one fault: lower-case cdata, a blank before the bracket, a tag inside a value
    // on one line or across lines, a section ended by "]>" alone, a section outside any value, or
    // one opened after a value closes.
    const std::vector<std::vector<std::string>> bodies = {
        {"<key>a</key>", "<string><![cdata[RUS]]></string>"},
        {"<key>a</key>", "<string><![CDATA [RUS]]></string>"},
        {"<key>a</key>", "<string>a<b>c</string>"},
        {"<key>a</key>", "<string>a<b", "c</string>"},
        {"<key>a</key>", "<string>a", "b<c>d</string>"},
        {"<key>a</key>", "<string><![CDATA[RUS]></string>", "<key>b</key>", "<true/>"},
        {"<key>a</key>", "<![CDATA[x]]>", "<string>y</string>"},
        {"<key>a</key>", "<string>y</string><![CDATA[", "x]]>"},
    };
    for (const auto& body : bodies) {
        // The second line of each body holds or starts its fault, so it names the case.
        SCOPED_TRACE(body[1]);
        auto doc = openBody(body);
        EXPECT_FALSE(doc->readAsWritten());
    }
}

}  // namespace

// LStrip drops the leading tabs, CR, LF and the \x01 control byte but stops at the space, giving "
// <a> "; all-tab or empty input gives an empty text.
TEST(plistReader, HelperTexts) {
    auto node = plisttest::newNode();
    EXPECT_EQ(plistTestAccess::LStrip(*node, "\t\r\n\x01 <a> ").str(), " <a> ");
    EXPECT_EQ(plistTestAccess::LStrip(*node, "\t\t").str(), "");
    EXPECT_EQ(plistTestAccess::LStrip(*node, "").str(), "");
    // CodeToBrackets decodes only lower-case &lt; and &gt;. "&amp;lt;" stays as it is, so &amp; is
    // not decoded first, and "&LT;" stays too; in "&lt;gt;" only the leading &lt; is replaced.
    EXPECT_EQ(node->CodeToBrackets("&lt;a&gt; &amp;lt; &LT;").str(), "<a> &amp;lt; &LT;");
    EXPECT_EQ(node->CodeToBrackets("&lt;gt;").str(), "<gt;");
}
