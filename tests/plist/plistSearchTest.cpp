/*
 * Checks the document's text search over its tree of values. Find starts from the first entry and
 * FindNext goes on from the last hit; both match text inside stored values, never keys, and report
 * through foundDict, foundKey, foundValue and foundType. The document remembers which entries it
 * has reported: FindNext with new text starts over, and a setter or ClearSearch makes entries
 * findable again. A miss by Find clears the hit fields, while a miss by FindNext keeps the last
 * hit.
 */
#include <gtest/gtest.h>

#include <string>

#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::openBody;

// Colour holds red, Nested/Shade dark red, Other/Tone deep red; Key "redKey" holds no red.
pf::Ref<plist> coloursDocument() {
    // Hits come in tree order: Colour in the root, then Shade inside Nested, then Tone inside the
    // dict keyed red; redKey's value holds no red.
    return openBody({
        "<key>Colour</key>",
        "<string>red</string>",
        "<key>Nested</key>",
        "<dict>",
        "<key>redKey</key>",
        "<string>blue</string>",
        "<key>Shade</key>",
        "<string>dark red</string>",
        "</dict>",
        "<key>red</key>",
        "<dict>",
        "<key>Tone</key>",
        "<string>deep red</string>",
        "</dict>",
    });
}

TEST(plistSearch, FindsFindsNextAndMisses) {
    auto doc = coloursDocument();
    auto root = doc->root();
    ASSERT_TRUE(doc->Find("red"));
    EXPECT_EQ(doc->foundDict().get(), root.get());
    EXPECT_EQ(doc->foundKey.str(), "Colour");
    EXPECT_EQ(doc->foundValue.str(), "red");
    EXPECT_EQ(doc->foundType.str(), "string");

    ASSERT_TRUE(doc->FindNext("red"));
    EXPECT_EQ(doc->foundDict().get(), root->child("Nested").get());
    EXPECT_EQ(doc->foundKey.str(), "Shade");
    EXPECT_EQ(doc->foundValue.str(), "dark red");

    ASSERT_TRUE(doc->FindNext("red"));
    EXPECT_EQ(doc->foundKey.str(), "Tone");

    // After the last hit FindNext keeps failing, and the fields still show that hit.
    EXPECT_FALSE(doc->FindNext("red"));
    EXPECT_FALSE(doc->FindNext("red"));
    EXPECT_EQ(doc->foundKey.str(), "Tone");
    EXPECT_EQ(doc->foundValue.str(), "deep red");

    // Find starts over.
    ASSERT_TRUE(doc->Find("red"));
    EXPECT_EQ(doc->foundKey.str(), "Colour");
}

TEST(plistSearch, AMissClearsTheHitFields) {
    auto doc = coloursDocument();
    ASSERT_TRUE(doc->Find("red"));
    EXPECT_FALSE(doc->Find("green"));
    EXPECT_FALSE(doc->foundDict());
    EXPECT_EQ(doc->foundKey.str(), "");
    EXPECT_EQ(doc->foundValue.str(), "");
    EXPECT_EQ(doc->foundType.str(), "");
    EXPECT_FALSE(doc->Find(""));
}

TEST(plistSearch, ANewTextStartsOver) {
    auto doc = coloursDocument();
    ASSERT_TRUE(doc->Find("red"));
    ASSERT_TRUE(doc->FindNext("red"));
    // "dark" is new text, so the search starts over and Shade is its first hit.
    ASSERT_TRUE(doc->FindNext("dark"));
    EXPECT_EQ(doc->foundKey.str(), "Shade");
    // The same text in other letters goes on with the search.
    EXPECT_FALSE(doc->FindNext("DARK"));
    // After the miss, "e" is new text and starts from Colour; the next hit is redKey because its
    // value blue holds an e.
    ASSERT_TRUE(doc->FindNext("e"));
    EXPECT_EQ(doc->foundKey.str(), "Colour");
    ASSERT_TRUE(doc->FindNext("e"));
    EXPECT_EQ(doc->foundKey.str(), "redKey");
}

TEST(plistSearch, ASetterMakesAnEntryFindableAgain) {
    auto doc = coloursDocument();
    ASSERT_TRUE(doc->Find("red"));
    ASSERT_TRUE(doc->FindNext("red"));
    // Changing Colour's value lets FindNext return to it even though the search had already
    // reported it.
    doc->root()->SetString("Colour", "bright red");
    ASSERT_TRUE(doc->FindNext("red"));
    EXPECT_EQ(doc->foundKey.str(), "Colour");
    EXPECT_EQ(doc->foundValue.str(), "bright red");
}

// Key and Nested appear only in key names, so neither is a hit.
TEST(plistSearch, KeysAreNeverHits) {
    auto doc = coloursDocument();
    EXPECT_FALSE(doc->Find("Key"));
    EXPECT_FALSE(doc->Find("Nested"));
}

TEST(plistSearch, StoredTextsAreSearched) {
    auto doc = openBody({
        "<key>s</key>",
        "<string>Tom &amp; Jerry</string>",
        "<key>b</key>",
        "<true/>",
        "<key>list</key>",
        "<array>",
        "<integer>12</integer>",
        "<date>2012-06-08T16:00:00Z</date>",
        "</array>",
    });
    ASSERT_TRUE(doc->Find("amp"));
    EXPECT_EQ(doc->foundKey.str(), "s");
    // A boolean, an integer and a date are searched through their stored text; the date sits in
    // the array list under key "1".
    ASSERT_TRUE(doc->Find("TRUE"));
    EXPECT_EQ(doc->foundKey.str(), "b");
    EXPECT_EQ(doc->foundType.str(), "boolean");
    ASSERT_TRUE(doc->Find("T16"));
    EXPECT_EQ(doc->foundKey.str(), "1");
    EXPECT_EQ(doc->foundType.str(), "date");
    EXPECT_EQ(doc->foundDict().get(), doc->root()->child("list").get());
}

TEST(plistSearch, EmptyTreesAreSearchedWithoutError) {
    auto missing = plisttest::open(plisttest::freshPath());
    EXPECT_FALSE(missing->Find("x"));
    auto doc = openBody({"<key>d</key>", "<dict/>", "<key>a</key>", "<array/>", "<key>s</key>",
                         "<string>x</string>"});
    doc->root()->child("s");  // leaves the document's error set
    ASSERT_TRUE(doc->error);
    // Find clears the error a previous call left, and passes over the empty dict and array
    // entries.
    ASSERT_TRUE(doc->Find("x"));
    EXPECT_EQ(doc->foundKey.str(), "s");
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "");
}

// After a hit each dict on the way keeps its cursor on the entry that leads to it, so CurrentKey
// traces the path.
TEST(plistSearch, TheCursorsStayOnTheWayToTheHit) {
    auto doc = coloursDocument();
    ASSERT_TRUE(doc->Find("dark"));
    auto root = doc->root();
    auto nested = root->child("Nested");
    EXPECT_FALSE(root->eof);
    EXPECT_EQ(root->CurrentKey().str(), "Nested");
    EXPECT_FALSE(nested->eof);
    EXPECT_EQ(nested->CurrentKey().str(), "Shade");
}

TEST(plistSearch, ClearSearchForgetsTheReportedEntries) {
    auto doc = coloursDocument();
    ASSERT_TRUE(doc->Find("red"));
    ASSERT_TRUE(doc->FindNext("red"));
    ASSERT_TRUE(doc->FindNext("red"));
    EXPECT_FALSE(doc->FindNext("red"));
    // ClearSearch on Nested makes only Shade findable again; entries outside it stay reported.
    doc->ClearSearch(doc->root()->child("Nested"));
    ASSERT_TRUE(doc->FindNext("red"));
    EXPECT_EQ(doc->foundKey.str(), "Shade");
    EXPECT_FALSE(doc->FindNext("red"));
}

TEST(plistSearch, TheFoundNodeKeepsItsDocumentAlive) {
    auto doc = coloursDocument();
    ASSERT_TRUE(doc->Find("dark"));
    auto found = doc->foundDict();
    // foundDict holds a reference that keeps the found dict usable after doc is reset, and its
    // path still starts at root.
    doc.reset();
    EXPECT_EQ(found->GetString("Shade").str(), "dark red");
    EXPECT_EQ(found->AbsolutePath().str(), ":root:Nested");
}

}  // namespace
