// The proxy password taken out of a preferences file's bytes as a hand edit or a damage leaves
// them, every other byte kept.
#include <gtest/gtest.h>

#include <string>

#include "app/PlistValueBlanker.h"

namespace {

using Outcome = PlistValueBlanker::Outcome;

// The standard property-list prolog and the top dictionary's opening. The cut-short cases use it
// without kTail.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
const std::string kTail = "</dict>\n</plist>\n";

// Wraps the entries as given, so each case controls its own line ends and layout.
std::string plist(const std::string& entries) {
    return kHead + entries + kTail;
}

// ASCII text in a wide form with its byte-order mark.
std::string wide(const std::string& text, int width, bool little) {
    // Makes UTF-16 (width 2) or UTF-32 (width 4) from ASCII. A width other than 2 or 4 gets no
    // mark.
    std::string out;
    // The width - 1 zero bytes that pad each ASCII byte: after it for little-endian, before it for
    // big-endian.
    const std::string unit(static_cast<std::size_t>(width - 1), '\0');
    if (width == 2) out = little ? "\xFF\xFE" : "\xFE\xFF";
    // The explicit length is needed because these marks hold NUL bytes, which would end a C string
    // early.
    if (width == 4) out = little ? std::string("\xFF\xFE\0\0", 4) : std::string("\0\0\xFE\xFF", 4);
    for (char c : text)
        out += little ? c + unit : unit + c;
    return out;
}

// `name` names the test instance through the lambda at the end of the suite, so it must be unique
// and use only letters, digits and underscores.
struct BlankCase {
    const char* name;
    std::string bytes;
    Outcome outcome;
    std::string expected;  // the bytes the outcome gives
};
// Found by argument-dependent lookup, so gtest prints a failing case by its name instead of
// dumping its bytes.
void PrintTo(const BlankCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case gives input bytes, the outcome, and the exact bytes the blanker must return.
class PlistValueBlanking : public ::testing::TestWithParam<BlankCase> {};

// The bytes are checked in every case, so the Untouched and Unsure cases also prove that the input
// comes back unchanged.
TEST_P(PlistValueBlanking, EmptiesEveryValueItCanTellAndNothingElse) {
    const BlankCase& c = GetParam();
    // The key name is passed in plain form. The cases expect it to match regardless of letter case
    // and through character references, CDATA and comments inside the key.
    const PlistValueBlanker::Result result = PlistValueBlanker::blank(c.bytes, "ProxyPassword");
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.bytes, c.expected);
}

// The writer's own form, TAB-indented with LF ends. Only the ProxyPassword string differs in
// kBlankedEntries; the neighbouring entries show that nothing else is touched.
const std::string kEntries =
    "\t<key>ProxyUsername</key>\n\t<string>ann</string>\n"
    "\t<key>ProxyPassword</key>\n\t<string>clear-secret</string>\n"
    "\t<key>CurrentPanelId</key>\n\t<string>groups</string>\n";
const std::string kBlankedEntries =
    "\t<key>ProxyUsername</key>\n\t<string>ann</string>\n"
    "\t<key>ProxyPassword</key>\n\t<string></string>\n"
    "\t<key>CurrentPanelId</key>\n\t<string>groups</string>\n";

// Blanked cases empty only the content between the value's open and close tags. Tag case, line
// ends, comments and other entries stay as they were. An empty element such as <true/> has nothing
// to remove, and a file cut short inside a value is emptied up to its end. Untouched means nothing
// needed emptying. Unsure means the value's place cannot be told: commented out, plain text, a
// container, unclosed tags, stray text, the name used as a value, a binary or unread encoding, or
// wide text with no mark. The bytes then come back as they were.
INSTANTIATE_TEST_SUITE_P(
    Files, PlistValueBlanking,
    ::testing::Values(
        BlankCase{"WritersForm", plist(kEntries), Outcome::Blanked, plist(kBlankedEntries)},
        BlankCase{"NoPassword",
                  plist("<key>ProxyUsername</key><string>ann</string>\n"
                        "<key>ProxyPasswordNotKept</key><true/>\n"),
                  Outcome::Untouched,
                  plist("<key>ProxyUsername</key><string>ann</string>\n"
                        "<key>ProxyPasswordNotKept</key><true/>\n")},
        BlankCase{"AnEmptyValue", plist("<key>ProxyPassword</key><string></string>\n"),
                  Outcome::Untouched, plist("<key>ProxyPassword</key><string></string>\n")},
        BlankCase{"ValueOverLinesWithCrLf",
                  plist("<key>ProxyPassword</key>\r\n<string>clear\r\n-secret\r\n</string>\r\n"),
                  Outcome::Blanked, plist("<key>ProxyPassword</key>\r\n<string></string>\r\n")},
        BlankCase{"KeyAndValueOnOneLine",
                  plist("<key>A</key><string>b</string><key>ProxyPassword</key><string>clear-"
                        "secret</string><key>C</key><integer>4</integer>\n"),
                  Outcome::Blanked,
                  plist("<key>A</key><string>b</string><key>ProxyPassword</key><string></"
                        "string><key>C</key><integer>4</integer>\n")},
        BlankCase{"KeyOverLines",
                  plist("<key>\n  Proxy\n  Password\n</key>\n\n<string>clear-secret</string>\n"),
                  Outcome::Blanked,
                  plist("<key>\n  Proxy\n  Password\n</key>\n\n<string></string>\n")},
        BlankCase{"CdataWithMarkupInIt",
                  plist("<key>ProxyPassword</key><string><![CDATA[clear</string>]]>-secret"
                        "</string>\n"),
                  Outcome::Blanked, plist("<key>ProxyPassword</key><string></string>\n")},
        BlankCase{"References",
                  plist("<key>ProxyPassword</key><string>clear&amp;&#x73;ecret&lt;</string>\n"),
                  Outcome::Blanked, plist("<key>ProxyPassword</key><string></string>\n")},
        BlankCase{"KeyInReferencesCdataAndComments",
                  plist("<key>Proxy&#80;ass<!-- x -->word</key><string>one</string>\n"
                        "<key><![CDATA[ProxyPassword]]></key><string>two</string>\n"),
                  Outcome::Blanked,
                  plist("<key>Proxy&#80;ass<!-- x -->word</key><string></string>\n"
                        "<key><![CDATA[ProxyPassword]]></key><string></string>\n")},
        BlankCase{"KeyInOtherLetterCase", plist("<KEY>proxypassword</KEY><STRING>x</STRING>\n"),
                  Outcome::Blanked, plist("<KEY>proxypassword</KEY><STRING></STRING>\n")},
        BlankCase{"TwiceAndInANestedDict",
                  plist("<key>ProxyPassword</key><string>one</string>\n"
                        "<key>Old</key><dict><key>ProxyPassword</key><string>two</string></dict>\n"
                        "<key>ProxyPassword</key><string>three</string>\n"),
                  Outcome::Blanked,
                  plist("<key>ProxyPassword</key><string></string>\n"
                        "<key>Old</key><dict><key>ProxyPassword</key><string></string></dict>\n"
                        "<key>ProxyPassword</key><string></string>\n")},
        BlankCase{"ValuesOfOtherTypes",
                  plist("<key>ProxyPassword</key><data>Y2xlYXI=</data>\n"
                        "<key>ProxyPassword</key><integer>1234</integer>\n"
                        "<key>ProxyPassword</key><true/>\n"),
                  Outcome::Blanked,
                  plist("<key>ProxyPassword</key><data></data>\n"
                        "<key>ProxyPassword</key><integer></integer>\n"
                        "<key>ProxyPassword</key><true/>\n")},
        BlankCase{"CommentsBetweenKeyAndValue",
                  plist("<key>ProxyPassword</key><!-- set by hand --><?pi x?>\n"
                        "<string>clear-secret</string>\n"),
                  Outcome::Blanked,
                  plist("<key>ProxyPassword</key><!-- set by hand --><?pi x?>\n"
                        "<string></string>\n")},
        BlankCase{"NoValueBeforeTheNextKey",
                  plist("<key>ProxyPassword</key>\n<key>A</key><string>b</string>\n"),
                  Outcome::Untouched,
                  plist("<key>ProxyPassword</key>\n<key>A</key><string>b</string>\n")},
        BlankCase{"CutShortInTheValue", kHead + "<key>ProxyPassword</key>\n<string>clear-sec",
                  Outcome::Blanked, kHead + "<key>ProxyPassword</key>\n<string>"},
        BlankCase{"CutShortAfterTheValue",
                  kHead + "<key>ProxyPassword</key>\n<string>clear-secret</string>\n<key>Cu",
                  Outcome::Blanked, kHead + "<key>ProxyPassword</key>\n<string></string>\n<key>Cu"},
        BlankCase{"StraysAndWindows1252",
                  "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<plist><dict>\n"
                  "<key>ProxyPassword</key><string>cl\xE9\x80r</string>\n"
                  "<key>Remark</key><string>caf\xE9</string>\n</dict></plist>\n",
                  Outcome::Blanked,
                  "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<plist><dict>\n"
                  "<key>ProxyPassword</key><string></string>\n"
                  "<key>Remark</key><string>caf\xE9</string>\n</dict></plist>\n"},
        BlankCase{"Utf16LE", wide(plist(kEntries), 2, true), Outcome::Blanked,
                  wide(plist(kBlankedEntries), 2, true)},
        BlankCase{"Utf16BE", wide(plist(kEntries), 2, false), Outcome::Blanked,
                  wide(plist(kBlankedEntries), 2, false)},
        BlankCase{"Utf32LE", wide(plist(kEntries), 4, true), Outcome::Blanked,
                  wide(plist(kBlankedEntries), 4, true)},
        BlankCase{"Utf32BE", wide(plist(kEntries), 4, false), Outcome::Blanked,
                  wide(plist(kBlankedEntries), 4, false)},
        // Where the value cannot be told: the bytes as they are.
        BlankCase{"InAComment",
                  plist("<!-- <key>ProxyPassword</key><string>old</string> -->\n" + kEntries),
                  Outcome::Unsure,
                  plist("<!-- <key>ProxyPassword</key><string>old</string> -->\n" + kEntries)},
        BlankCase{"AsText", "ProxyPassword=clear-secret\n", Outcome::Unsure,
                  "ProxyPassword=clear-secret\n"},
        BlankCase{"AContainerValue",
                  plist("<key>ProxyPassword</key><dict><key>a</key><string>b</string></dict>\n"),
                  Outcome::Unsure,
                  plist("<key>ProxyPassword</key><dict><key>a</key><string>b</string></dict>\n")},
        BlankCase{"AValueNeverClosed",
                  plist("<key>ProxyPassword</key><string>clear-secret\n<key>A</key>\n"),
                  Outcome::Unsure,
                  plist("<key>ProxyPassword</key><string>clear-secret\n<key>A</key>\n")},
        BlankCase{"AKeyNeverClosed", plist("<key>ProxyPassword\n<string>clear-secret</string>\n"),
                  Outcome::Unsure, plist("<key>ProxyPassword\n<string>clear-secret</string>\n")},
        BlankCase{"TextBetweenKeyAndValue",
                  plist("<key>ProxyPassword</key>clear-secret<string></string>\n"), Outcome::Unsure,
                  plist("<key>ProxyPassword</key>clear-secret<string></string>\n")},
        BlankCase{"AsAValue", plist("<key>Name</key><string>ProxyPassword</string>\n"),
                  Outcome::Unsure, plist("<key>Name</key><string>ProxyPassword</string>\n")},
        BlankCase{"Binary", std::string("bplist00\xD1\x01\x02]ProxyPassword\\clear-secret", 38),
                  Outcome::Unsure,
                  std::string("bplist00\xD1\x01\x02]ProxyPassword\\clear-secret", 38)},
        BlankCase{"AnEncodingNotRead",
                  "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<plist><dict>\n"
                  "<key>ProxyPassword</key><string>\x83\x65</string>\n</dict></plist>\n",
                  Outcome::Unsure,
                  "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<plist><dict>\n"
                  "<key>ProxyPassword</key><string>\x83\x65</string>\n</dict></plist>\n"},
        // UTF-16 with no mark and no declaration, read as UTF-8: the name is there all the same.
        BlankCase{"WideWithoutAMark", wide("<plist><dict>\n" + kEntries + kTail, 2, true).substr(2),
                  Outcome::Unsure, wide("<plist><dict>\n" + kEntries + kTail, 2, true).substr(2)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
