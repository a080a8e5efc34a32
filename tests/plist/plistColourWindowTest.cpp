/*
 * Tests storing colours and windows in plistDict nodes. A colour is kept as a string entry of six
 * hex digits, two per channel, and is read back in either letter case. A window is kept as a dict
 * that holds windowName and a WindowPos dict of left, top, width and height integers. Getters on a
 * missing key first store the default or the window's current state. A key that already holds
 * another type is left untouched while the document records a Type Mismatch, and the Append
 * variants work only on arrays.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Color.h"
#include "platform/gui/Window.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::describe;
using plisttest::newNode;
using plisttest::openBody;

// ---------------------------------------------------------------------------------------------
// Colours

TEST(plistColour, SetAndGet) {
    auto doc = openBody({});
    auto root = doc->root();
    // RGB(1, 2, 255) is stored as 01, 02 and FF joined, giving 0102FF.
    root->SetColor("c", pf::RGB(1, 2, 255));
    EXPECT_EQ(root->GetType("c").str(), "string");
    EXPECT_EQ(root->values.Value("c").str(), "0102FF");
    EXPECT_EQ(root->GetColor("c"), pf::RGB(1, 2, 255));
    // A key that was only set is not marked in searched.
    EXPECT_FALSE(root->searched.Value("c"));
}

TEST(plistColour, StoredTextsInEitherCase) {
    for (const char* text : {"ABCDEF", "abcdef"}) {
        auto doc = openBody({"<key>c</key>", std::string("<string>") + text + "</string>"});
        const pf::Color c = doc->root()->GetColor("c", pf::RGB(9, 9, 9));
        // AB is 171, CD is 205 and EF is 239 in either case; the 9,9,9 default is unused because
        // the key exists.
        EXPECT_EQ(c.Red(), 171) << text;
        EXPECT_EQ(c.Green(), 205) << text;
        EXPECT_EQ(c.Blue(), 239) << text;
    }
}

TEST(plistColour, AMissingKeyStoresTheDefault) {
    auto node = newNode();
    // Besides returning the default, the getter stores it under the missing key as FF8000.
    EXPECT_EQ(node->GetColor("c", pf::RGB(255, 128, 0)), pf::RGB(255, 128, 0));
    EXPECT_EQ(node->values.Value("c").str(), "FF8000");
    // With no default given the colour is black, stored as 000000.
    EXPECT_EQ(node->GetColor("black"), pf::Color());
    EXPECT_EQ(node->values.Value("black").str(), "000000");
}

TEST(plistColour, AnEntryOfAnotherTypeIsRefused) {
    auto doc = openBody({"<key>c</key>", "<integer>5</integer>"});
    auto root = doc->root();
    // An integer entry yields a default-constructed colour, not the default that was passed in.
    EXPECT_EQ(root->GetColor("c", pf::RGB(1, 1, 1)), pf::Color());
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: c is a integer");
    root->SetColor("c", pf::RGB(1, 1, 1));
    // SetColor on the mismatched key keeps the same message and leaves the stored 5 in place.
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: c is a integer");
    EXPECT_EQ(root->values.Value("c").str(), "5");
}

TEST(plistColour, Append) {
    auto doc = openBody(
        {"<key>list</key>", "<array>", "<string>a</string>", "<string>b</string>", "</array>"});
    auto list = doc->root()->child("list");
    list->AppendColor(pf::RGB(5, 0, 10));
    // The two strings took 0 and 1, so the colour goes to 2 as 05000A, typed as a string.
    EXPECT_EQ(list->indexOf, 2);
    EXPECT_EQ(list->values.Value("2").str(), "05000A");
    EXPECT_EQ(list->GetType("2").str(), "string");
    EXPECT_FALSE(list->searched.HasKey("2"));

    doc->root()->AppendColor(pf::RGB(1, 2, 3));
    EXPECT_EQ(doc->errorMessage.str(), "root is not an array");
    // The refused append leaves the root holding only its list.
    EXPECT_EQ(doc->root()->count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Windows

pf::Ref<pf::Window> windowAt(const char* title, int left, int top, int width, int height) {
    // Each call makes a separate window, so the tests can store from one window and restore into
    // another.
    auto w = pf::make<pf::Window>();
    w->setTitle(title);
    w->setBounds(left, top, width, height);
    return w;
}

TEST(plistWindow, BoundsAreStoredAndApplied) {
    auto doc = openBody({});
    auto main = windowAt("Main & Co", 30, 40, 300, 200);
    // The title is stored as given: the & stays unescaped in memory.
    doc->root()->SetWindow("MainWindow", *main);
    EXPECT_EQ(describe(*doc->root()),
              "{MainWindow:dict{windowName:string=Main & Co;WindowPos:dict{left:integer=30;"
              "top:integer=40;width:integer=300;height:integer=200;};};}");

    // Through a file and back into another window.
    ASSERT_TRUE(doc->Save());
    // savePath is the file that Save wrote, and open parses it as a new document.
    auto again = plisttest::open(doc->savePath);
    auto other = windowAt("Other", 1, 2, 100, 100);
    // GetWindow overwrites the other window's title and all four bounds.
    again->root()->GetWindow("MainWindow", *other);
    EXPECT_EQ(other->Title().str(), "Main & Co");
    EXPECT_EQ(other->Left(), 30);
    EXPECT_EQ(other->Top(), 40);
    EXPECT_EQ(other->Width(), 300);
    EXPECT_EQ(other->Height(), 200);
}

TEST(plistWindow, StoringTwiceKeepsOneRecord) {
    auto node = newNode();
    node->SetWindow("w", *windowAt("One", 1, 2, 300, 400));
    // The second SetWindow replaces the record instead of adding a second one.
    node->SetWindow("w", *windowAt("Two", 5, 6, 700, 800));
    EXPECT_EQ(describe(*node),
              "{w:dict{windowName:string=Two;WindowPos:dict{left:integer=5;top:integer=6;"
              "width:integer=700;height:integer=800;};};}");
}

TEST(plistWindow, AMissingRecordIsStoredFromTheWindow) {
    auto node = newNode();
    auto w = windowAt("Tom &amp; Jerry", 10, 20, 300, 250);
    // With no record present, GetWindow stores the window first with "&amp;" as typed. It then
    // reads the record back decoded, so the window's title becomes Tom & Jerry.
    node->GetWindow("w", *w);
    EXPECT_EQ(node->child("w")->values.Value("windowName").str(), "Tom &amp; Jerry");
    EXPECT_EQ(node->child("w")->child("WindowPos")->GetInteger("width"), 300);
    EXPECT_EQ(w->Title().str(), "Tom & Jerry");
    EXPECT_EQ(w->Left(), 10);
    EXPECT_EQ(w->Height(), 250);
}

TEST(plistWindow, ARecordWithoutBoundsGivesZeros) {
    auto doc = openBody(
        {"<key>w</key>", "<dict>", "<key>windowName</key>", "<string>Kept</string>", "</dict>"});
    auto w = windowAt("Before", 10, 20, 300, 250);
    // The record has a name but no WindowPos, so GetWindow applies zeros to all four bounds and
    // also creates WindowPos with zero entries.
    doc->root()->GetWindow("w", *w);
    EXPECT_EQ(w->Title().str(), "Kept");
    EXPECT_EQ(w->Left(), 0);
    EXPECT_EQ(w->Top(), 0);
    EXPECT_EQ(w->Width(), 0);
    EXPECT_EQ(w->Height(), 0);
    EXPECT_EQ(describe(*doc->root()->child("w")->child("WindowPos")),
              "{left:integer=0;top:integer=0;width:integer=0;height:integer=0;}");
}

TEST(plistWindow, Append) {
    auto doc = openBody({"<key>list</key>", "<array>", "<string>a</string>", "<string>b</string>",
                         "<string>c</string>", "</array>"});
    auto list = doc->root()->child("list");
    list->AppendWindow(*windowAt("W", 1, 2, 300, 400));
    // The three strings took 0 to 2, so the window record becomes the dict at index 3.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(describe(*list->index(3)),
              "{windowName:string=W;WindowPos:dict{left:integer=1;top:integer=2;"
              "width:integer=300;height:integer=400;};}");
    doc->root()->AppendWindow(*windowAt("W", 1, 2, 300, 400));
    EXPECT_EQ(doc->errorMessage.str(), "root is not an array");
    EXPECT_EQ(doc->root()->count(), 1);
}

TEST(plistWindow, AKeyHoldingAScalarIsRefused) {
    auto doc = openBody({"<key>w</key>", "<string>text</string>"});
    auto w = windowAt("Before", 10, 20, 300, 250);
    // A string under w blocks SetWindow, and the message names that type.
    doc->root()->SetWindow("w", *w);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: w is a string");
    doc->root()->GetWindow("w", *w);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: w is a string");
    // GetWindow on the mismatched key leaves the window's title and size as they were.
    EXPECT_EQ(w->Title().str(), "Before");
    EXPECT_EQ(w->Width(), 300);
    EXPECT_EQ(describe(*doc->root()), "{w:string=text;}");
}

}  // namespace
