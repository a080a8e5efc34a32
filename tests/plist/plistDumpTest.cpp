/*
 * Checks Dump, which writes a document or a node as plist XML to the system clipboard. Each line
 * ends with a carriage return and no line feed, and nested levels are indented by tabs from the
 * depth given. Each dictionary key is followed by a search or nosearch marker. Dumping a whole
 * document replaces the clipboard with header, body and closing tags, while dumping a node appends
 * to what is already there. Password values are masked in the dump but kept by Save, and dumping
 * leaves cursor, error and search flags alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/System.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::newNode;
using plisttest::openBody;

std::string clipboard() {
    return pf::System::clipboardText().str();
}

// The lines, each ended by a carriage return.
std::string lines(const std::vector<std::string>& body) {
    // Each line gets a trailing "\r", so the expected text matches Dump's line ends exactly.
    std::string text;
    for (const auto& line : body)
        text += line + "\r";
    return text;
}

std::string header() {
    return lines(plisttest::kHeader);
}

// A root with a string title holding A<B, then a dictionary flags holding the boolean on.
pf::Ref<plist> exampleDocument() {
    // The title's entity stays encoded in the dump output.
    return openBody({"<key>title</key>", "<string>A&lt;B</string>", "<key>flags</key>", "<dict>",
                     "<key>on</key>", "<true/>", "</dict>"});
}

TEST(plistDump, TheDocumentGoesToTheClipboard) {
    pf::System::setClipboardText("before");
    auto doc = exampleDocument();
    doc->Dump();
    // In a freshly parsed document every key shows nosearch, and the earlier clipboard text is
    // gone.
    EXPECT_EQ(clipboard(), header() + lines({
                                          "\t<key>title</key>",
                                          "\t<nosearch/>",
                                          "\t<string>A&lt;B</string>",
                                          "\t<key>flags</key>",
                                          "\t<nosearch/>",
                                          "\t<dict>",
                                          "\t\t<key>on</key>",
                                          "\t\t<nosearch/>",
                                          "\t\t<true/>",
                                          "\t</dict>",
                                          "</dict>",
                                          "</plist>",
                                      }));
    EXPECT_EQ(clipboard().find('\n'), std::string::npos);
}

// The dump shows a stored text as it stands, where a file gets "&amp;" for a lone "&".
TEST(plistDump, AnAmpersandShowsAsStored) {
    auto root = newNode();
    // Entries set through a setter show the search marker, and the dump writes the stored text
    // with no further escaping.
    root->SetString("s", "Tom && Jerry &amp;");
    pf::System::setClipboardText("");
    root->Dump(0);
    EXPECT_EQ(clipboard(),
              lines({"<key>s</key>", "<search/>", "<string>Tom && Jerry &amp;</string>"}));
}

TEST(plistDump, ANodeIsAddedToTheClipboardsText) {
    auto doc = exampleDocument();
    pf::System::setClipboardText("before\r");
    doc->root()->child("flags")->Dump(0);
    EXPECT_EQ(clipboard(), "before\r" + lines({"<key>on</key>", "<nosearch/>", "<true/>"}));
    // An empty node appends nothing, even at depth 1.
    newNode()->Dump(1);
    EXPECT_EQ(clipboard(), "before\r" + lines({"<key>on</key>", "<nosearch/>", "<true/>"}));
}

TEST(plistDump, SearchMarkersFollowTheFlags) {
    auto doc = exampleDocument();
    // After a Find that matches nothing, title and on show search while the flags dictionary keeps
    // nosearch. Entries added later show search, and array elements get neither key nor marker
    // lines.
    ASSERT_FALSE(doc->Find("nothing"));
    doc->root()->SetInteger("n", 1);
    doc->root()->AddArray("list");
    doc->root()->child("list")->AppendString("x");
    doc->root()->child("list")->AppendString("y");
    doc->root()->AddChild("empty");
    pf::System::setClipboardText("");
    doc->root()->Dump(1);
    EXPECT_EQ(clipboard(), lines({
                               "\t<key>title</key>",
                               "\t<search/>",
                               "\t<string>A&lt;B</string>",
                               "\t<key>flags</key>",
                               "\t<nosearch/>",
                               "\t<dict>",
                               "\t\t<key>on</key>",
                               "\t\t<search/>",
                               "\t\t<true/>",
                               "\t</dict>",
                               "\t<key>n</key>",
                               "\t<search/>",
                               "\t<integer>1</integer>",
                               "\t<key>list</key>",
                               "\t<search/>",
                               "\t<array>",
                               "\t\t<string>x</string>",
                               "\t\t<string>y</string>",
                               "\t</array>",
                               "\t<key>empty</key>",
                               "\t<search/>",
                               "\t<dict/>",
                           }));
}

TEST(plistDump, ADocumentFromAMissingFileShowsTheDefaultHeader) {
    auto doc = plisttest::open(plisttest::freshPath());
    doc->Dump();
    std::vector<std::string> expected;
    // A missing file leaves the document with plist::defaultHeaders as its header, followed
    // directly by the closing tags.
    for (const pf::String& line : plist::defaultHeaders())
        expected.push_back(line.str());
    expected.push_back("</dict>");
    expected.push_back("</plist>");
    EXPECT_EQ(clipboard(), lines(expected));
}

TEST(plistDump, PasswordsAreMasked) {
    auto doc = openBody({
        "<key>ProxyUsername</key>",
        "<string>user</string>",
        "<key>ProxyPassword</key>",
        "<string>secret</string>",
        "<key>EmptyPassword</key>",
        "<string></string>",
        "<key>passwords</key>",
        "<dict>",
        "<key>mail</key>",
        "<string>hidden</string>",
        "</dict>",
    });
    doc->Dump();
    const std::string text = clipboard();
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    // A key holding username is not masked, while ProxyPassword's value becomes eight asterisks.
    EXPECT_NE(text.find("\t<string>user</string>\r"), std::string::npos);
    EXPECT_NE(text.find("\t<string>********</string>\r"), std::string::npos);
    // An empty password stays empty rather than showing asterisks.
    EXPECT_NE(text.find("\t<string></string>\r"), std::string::npos);
    // Values inside the passwords dictionary are masked too, one tab deeper.
    EXPECT_NE(text.find("\t\t<string>********</string>\r"), std::string::npos);

    pf::System::setClipboardText("");
    doc->root()->child("passwords")->Dump(0);
    EXPECT_EQ(clipboard(), lines({"<key>mail</key>", "<nosearch/>", "<string>********</string>"}));

    // Saving keeps the values.
    ASSERT_TRUE(doc->Save());
    // The saved file still holds the real value; masking touches only the dump.
    EXPECT_NE(plisttest::readFile(*doc->savePath).find("secret"), std::string::npos);
}

TEST(plistDump, TheTreeStaysAsItWas) {
    auto doc = exampleDocument();
    auto root = doc->root();
    // The refused child call leaves an error, and the two moves put the cursor on index 1, so the
    // dump can be shown to keep both.
    root->child("title");  // leaves an error
    root->MoveFirst();
    root->MoveNext();
    doc->Dump();
    EXPECT_EQ(root->currentIndex, 1);
    EXPECT_FALSE(root->eof);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(root->searched.Count(), 0);
}

}  // namespace
