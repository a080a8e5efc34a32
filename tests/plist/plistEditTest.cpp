/*
 * Tests the editing calls of plistDict: Remove by key or by element number, Copy and Move of an
 * entry between nodes and documents, Rename, and AbsolutePath. Most tests build one results-like
 * document with openBody and compare whole trees through plisttest::describe before and after a
 * call. That shows a refused call leaves the tree unchanged while recording its message on the
 * document. The removal tests also check renumbering of later elements, and that nodes held from
 * before a removal or move stay usable outside the tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Number.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::describe;
using plisttest::newNode;
using plisttest::openBody;

// The keys of a node in cursor order.
std::vector<std::string> keysOf(const plistDict& node) {
    std::vector<std::string> keys;
    // Reads the types table by position, which gives scalars and containers together in cursor
    // order.
    for (int32_t i = 0; i < node.types.Count(); ++i)
        keys.push_back(node.types.Key(i).str());
    return keys;
}

// A results-like document: Standing (a dict of arrays), MatchesResults (an array of dicts, the
// fourth with Events), a string with an entity, a date and a list of three strings.
pf::Ref<plist> resultsDocument() {
    // MatchesResults holds four dictionaries, and only the one at element 3 has Events. list holds
    // a, b and c as elements 0 to 2.
    return openBody({
        "<key>Standing</key>",
        "<dict>",
        "<key>G_A</key>",
        "<array>",
        "<string>CRO</string>",
        "<string>ITA</string>",
        "</array>",
        "<key>Points</key>",
        "<integer>7</integer>",
        "<key>Ratio</key>",
        "<real>2.5</real>",
        "<key>Open</key>",
        "<true/>",
        "</dict>",
        "<key>MatchesResults</key>",
        "<array>",
        "<dict/>",
        "<dict/>",
        "<dict/>",
        "<dict>",
        "<key>Events</key>",
        "<array>",
        "<string>GS</string>",
        "</array>",
        "</dict>",
        "</array>",
        "<key>Note</key>",
        "<string>Tom &amp; Jerry</string>",
        "<key>When</key>",
        "<date>2012-06-08T16:00:00Z</date>",
        "<key>list</key>",
        "<array>",
        "<string>a</string>",
        "<string>b</string>",
        "<string>c</string>",
        "</array>",
    });
}

// ---------------------------------------------------------------------------------------------
// Remove

TEST(plistEditRemove, ByKeyTakesAContainerWithItsNode) {
    auto doc = resultsDocument();
    auto root = doc->root();
    auto standing = root->child("Standing");
    const int32_t before = root->count();
    root->Remove("Standing");
    EXPECT_EQ(root->count(), before - 1);
    EXPECT_FALSE(root->Exists("Standing"));
    // The loop starts at 1 because slot 0 is the empty slot every node has.
    for (int32_t i = 1; i < plistTestAccess::childSlots(*root); ++i)
        EXPECT_FALSE(plistTestAccess::childName(*root, i) == "Standing");
    // The removed node is still safe to use, outside the tree.
    EXPECT_EQ(standing->GetInteger("Points"), 7);
    // The removed node is cut off from its parent.
    EXPECT_EQ(standing->parent, nullptr);
    // With the old entry gone, child makes a new empty dictionary instead of finding the removed
    // one.
    auto fresh = root->child("Standing");
    EXPECT_NE(fresh.get(), standing.get());
    EXPECT_EQ(fresh->count(), 0);
}

TEST(plistEditRemove, ByIndexClosesTheGapAndKeepsTheOrder) {
    auto doc = resultsDocument();
    auto list = doc->root()->child("list");
    list->Remove(1);
    EXPECT_EQ(list->count(), 2);
    // Removing element 1 renumbers c from 2 to 1, so the keys stay dense.
    EXPECT_EQ(keysOf(*list), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(list->GetString("0").str(), "a");
    EXPECT_EQ(list->GetString("1").str(), "c");
    list->AppendString("d");
    // The next append takes number 2, right after the last remaining element.
    EXPECT_EQ(list->indexOf, 2);

    // Written back and read again, the elements keep their order.
    ASSERT_TRUE(doc->Save());
    auto again = plisttest::open(doc->savePath);
    auto read = again->root()->child("list");
    EXPECT_EQ(describe(*read), "[0:string=a;1:string=c;2:string=d;]");
}

TEST(plistEditRemove, ByIndexFromTheFrontKeepsTheOrder) {
    auto list = newNode(true);
    for (const char* s : {"a", "b", "c", "d"})
        list->AppendString(s);
    list->Remove(0);
    EXPECT_EQ(plisttest::written(list, 0),
              "<string>b</string>\n<string>c</string>\n<string>d</string>\n");
}

TEST(plistEditRemove, ByIndexRenamesTheLaterContainers) {
    auto doc = resultsDocument();
    auto matches = doc->root()->child("MatchesResults");
    // third is the dictionary at element 3. After Remove(0) it must be found at 2, carry the name
    // 2, and show 2 in its path.
    auto third = matches->index(3);
    matches->Remove(0);
    EXPECT_EQ(matches->count(), 3);
    EXPECT_EQ(matches->index(2).get(), third.get());
    EXPECT_EQ(third->name.str(), "2");
    EXPECT_FALSE(matches->index(3));
    EXPECT_EQ(third->AbsolutePath().str(), ":root:MatchesResults:2");
}

// A node with many children finds them through an index of their names, which removals and
// renumbering must keep right.
TEST(plistEditRemove, ManyChildrenAreFoundAfterRemovals) {
    auto list = newNode(true);
    for (int i = 0; i < 20; ++i) {
        list->AppendDict();
        list->index(i)->SetInteger("n", i);
    }
    // On an array, child finds an element by its number text.
    EXPECT_EQ(list->child("15")->GetInteger("n"), 15);
    list->Remove(3);
    EXPECT_EQ(list->count(), 19);
    // After Remove(3), the name 15 belongs to the dictionary that was 16.
    EXPECT_EQ(list->child("15")->GetInteger("n"), 16);
    EXPECT_EQ(list->index(18)->GetInteger("n"), 19);
    EXPECT_FALSE(list->index(19));
    auto dict = newNode();
    for (int i = 0; i < 20; ++i)
        dict->child("Team" + pf::Str(i))->SetInteger("n", i);
    // The key is passed as a Variant holding lower-case text, and the removal still matches Team7.
    dict->Remove(pf::Variant(pf::String("team7")));
    EXPECT_FALSE(dict->Exists("Team7"));
    EXPECT_EQ(dict->child("TEAM8")->GetInteger("n"), 8);
    // child re-adds Team7 as a new empty dictionary, so the count goes back to 20.
    EXPECT_EQ(dict->child("Team7")->count(), 0);  // made anew, empty
    EXPECT_EQ(dict->count(), 20);
}

// Elements among scalars are found by their numbers (through a table of the elements), which every
// change of the children must keep right.
TEST(plistEditRemove, ElementsAmongScalarsAreFoundThroughEveryChange) {
    // Elements 0, 2, 4, ... are texts, 1, 3, 5, ... dictionaries holding their first number.
    auto list = newNode(true);
    for (int i = 0; i < 30; ++i) {
        if (i % 2 == 0) {
            list->AppendString("s");
        } else {
            list->AppendDict();
            list->index(i)->SetInteger("n", i);
        }
    }
    // What index answers for 0 to 31: the dictionary's first number, or -1 for none.
    const auto numbers = [&list] {
        std::vector<int> out;
        for (int i = 0; i < 32; ++i) {
            auto element = list->index(i);
            out.push_back(element ? element->GetInteger("n") : -1);
        }
        return out;
    };
    std::vector<int> expected;
    for (int i = 0; i < 32; ++i)
        expected.push_back(i % 2 == 1 && i < 30 ? i : -1);
    EXPECT_EQ(numbers(), expected);
    EXPECT_FALSE(list->index(-1));

    // Element 1 goes: the later ones move up by one.
    list->Remove(1);
    expected.erase(expected.begin() + 1);
    // The last slot, 31, is out of range and answers -1, so one is appended to keep 32 entries.
    expected.push_back(-1);
    EXPECT_EQ(numbers(), expected);
    // A text goes: the same.
    list->Remove(0);
    expected.erase(expected.begin());
    expected.push_back(-1);
    EXPECT_EQ(numbers(), expected);
    // A dictionary comes at the end (element 28).
    list->AppendDict();
    // After two removals, 28 elements remain (0 to 27), so the appended dictionary becomes element
    // 28.
    list->index(28)->SetInteger("n", 99);
    expected[28] = 99;
    EXPECT_EQ(numbers(), expected);
    // A child under a name beyond the elements is found by its name.
    list->AddChild("1000");
    list->child("1000")->SetInteger("n", 1000);
    EXPECT_EQ(list->index(1000)->GetInteger("n"), 1000);
    EXPECT_EQ(numbers(), expected);
}

TEST(plistEditRemove, ByIndexOnMixedElements) {
    auto stringThenDict = [] {
        auto a = newNode(true);
        a->AppendString("s");
        a->AppendDict();
        return a;
    };
    auto a = stringThenDict();
    // Removing the only dictionary frees its slot, leaving just slot 0.
    a->Remove(1);
    EXPECT_EQ(describe(*a), "[0:string=s;]");
    EXPECT_EQ(plistTestAccess::childSlots(*a), 1);

    auto b = stringThenDict();
    auto dict = b->index(1);
    // Removing the string moves the dictionary to element 0. No scalar value is left behind under
    // 0, and the same node is still found there.
    b->Remove(0);
    EXPECT_EQ(describe(*b), "[0:dict{};]");
    EXPECT_FALSE(b->values.HasKey("0"));
    EXPECT_EQ(b->index(0).get(), dict.get());
    EXPECT_EQ(dict->name.str(), "0");

    auto c = newNode(true);
    c->AppendDict();
    c->AppendString("s");
    c->Remove(1);
    EXPECT_EQ(describe(*c), "[0:dict{};]");
}

TEST(plistEditRemove, ByIndexOutOfRangeIsRefused) {
    // 3 equals the element count, so it is out of range just like -1. Both record the same message
    // and leave the list whole.
    for (int32_t n : {3, -1}) {
        auto doc = resultsDocument();
        auto list = doc->root()->child("list");
        list->Remove(n);
        EXPECT_TRUE(doc->error);
        EXPECT_EQ(doc->errorMessage.str(), "Subscript out of range");
        EXPECT_EQ(describe(*list), "[0:string=a;1:string=b;2:string=c;]");
    }
}

TEST(plistEditRemove, ANumberOnADictionaryIsRefused) {
    // On a dictionary, Remove refuses a number, and also the numeric text 7, even though a key 7
    // exists.
    const std::vector<pf::Variant> keys = {pf::Variant(int32_t{0}), pf::Variant("7")};
    for (const auto& key : keys) {
        auto doc = openBody({"<key>7</key>", "<string>seven</string>"});
        auto root = doc->root();
        root->Remove(key);
        EXPECT_TRUE(doc->error);
        EXPECT_EQ(doc->errorMessage.str(), "root is not an array");
        EXPECT_TRUE(root->Exists("7"));
    }
}

TEST(plistEditRemove, AnAbsentKeyChangesNothing) {
    auto doc = resultsDocument();
    auto root = doc->root();
    // An error is left first so the next call can be shown not to clear it.
    root->child("list")->Remove(9);  // leaves an error
    const std::string before = describe(*root);
    root->Remove("Nothing");
    EXPECT_EQ(describe(*root), before);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Subscript out of range");
}

TEST(plistEditRemove, SearchFlagsGoWithTheirElements) {
    auto doc = openBody({"<key>list</key>", "<array>", "<string>x1</string>", "<string>x2</string>",
                         "<string>x3</string>", "</array>"});
    ASSERT_TRUE(doc->Find("x"));
    // Find sets foundValue and foundKey and flags x1 as searched.
    EXPECT_EQ(doc->foundValue.str(), "x1");
    doc->root()->child("list")->Remove(0);
    ASSERT_TRUE(doc->FindNext("x"));
    EXPECT_EQ(doc->foundValue.str(), "x2");
    // The search flags shift with their elements, so FindNext goes on with x2, which is now
    // element 0.
    EXPECT_EQ(doc->foundKey.str(), "0");
}

// ---------------------------------------------------------------------------------------------
// Move, Copy, Rename

TEST(plistEditMove, CopyAcrossDocumentsIsDeep) {
    auto from = resultsDocument();
    auto to = openBody({});
    auto source = from->root()->child("Standing");
    const std::string before = describe(*from->root());
    from->root()->Copy("Standing", to->root());
    EXPECT_EQ(describe(*from->root()), before);
    auto copied = to->root()->child("Standing");
    // The copy is a distinct node, linked to the destination document with parent links of its
    // own.
    EXPECT_NE(copied.get(), source.get());
    EXPECT_EQ(describe(*copied), describe(*source));
    EXPECT_EQ(plistTestAccess::rootClass(*copied), to.get());
    EXPECT_EQ(plistTestAccess::rootClass(*copied->child("G_A")), to.get());
    EXPECT_EQ(copied->child("G_A")->parent, copied.get());
    // The walk leaves the source's cursors at their end.
    EXPECT_TRUE(source->eof);
    EXPECT_EQ(source->currentIndex, 0);
    EXPECT_TRUE(source->child("G_A")->eof);
}

TEST(plistEditMove, MoveAcrossDocumentsRemovesTheSource) {
    auto from = resultsDocument();
    auto to = openBody({"<key>Kept</key>", "<string>k</string>"});
    auto old = from->root()->child("MatchesResults");
    // Move appends the entry after the destination's own keys and removes it from the source.
    from->root()->Move("MatchesResults", to->root());
    EXPECT_FALSE(from->root()->Exists("MatchesResults"));
    auto moved = to->root()->child("MatchesResults");
    EXPECT_EQ(moved->count(), 4);
    EXPECT_EQ(moved->index(3)->child("Events")->GetString("0").str(), "GS");
    EXPECT_EQ(keysOf(*to->root()), (std::vector<std::string>{"Kept", "MatchesResults"}));
    // A node held from before the move is still safe to read.
    EXPECT_EQ(old->count(), 4);
    from.reset();
    // The held node is still readable after the source document is released.
    EXPECT_EQ(old->index(3)->child("Events")->count(), 1);
}

TEST(plistEditMove, ScalarsArriveInTheirSettersForm) {
    auto from = resultsDocument();
    auto root = from->root();
    auto to = newNode();
    root->Copy("Note", to);
    root->Copy("When", to);
    // The stored value has the entity decoded, as a setter would store it.
    EXPECT_EQ(to->values.Value("Note").str(), "Tom & Jerry");
    EXPECT_EQ(to->GetType("When").str(), "date");
    // In a dictionary the date is stored in the setter's space-separated form.
    EXPECT_EQ(to->values.Value("When").str(), "2012-06-08 16:00:00");
    auto array = newNode(true);
    root->Copy("When", array);
    // In an array the same date keeps the form it has in the file.
    EXPECT_EQ(array->values.Value("0").str(), "2012-06-08T16:00:00Z");
    auto standing = root->child("Standing");
    standing->Copy("Points", to);
    standing->Copy("Ratio", to);
    standing->Copy("Open", to);
    EXPECT_EQ(describe(*to),
              "{Note:string=Tom & Jerry;When:date=2012-06-08 16:00:00;Points:integer=7;"
              "Ratio:real=2.5;Open:boolean=true;}");
}

TEST(plistEditMove, ContainersBetweenDictionariesAndArrays) {
    auto doc = resultsDocument();
    auto root = doc->root();
    auto list = root->child("list");
    root->Copy("Standing", list);
    // A dictionary copied into an array becomes the next element, 3, instead of an entry named
    // Standing.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->GetType("3").str(), "dict");
    EXPECT_EQ(list->index(3)->child("G_A")->GetString("1").str(), "ITA");
    EXPECT_FALSE(list->Exists("Standing"));

    auto dict = newNode();
    root->Copy("list", dict);
    EXPECT_EQ(dict->GetType("list").str(), "array");
    EXPECT_TRUE(dict->child("list")->isArray);
    EXPECT_EQ(dict->child("list")->count(), 4);
}

TEST(plistEditMove, IntoAnExistingContainerMerges) {
    auto doc =
        openBody({"<key>a</key>", "<dict>", "<key>x</key>", "<string>1</string>", "</dict>",
                  "<key>b</key>", "<dict>", "<key>y</key>", "<string>2</string>", "</dict>"});
    auto root = doc->root();
    root->Move("a", root, false, "b");
    // With these arguments the entries of a are appended after b's own, and a stays in place.
    EXPECT_EQ(describe(*root->child("b")), "{y:string=2;x:string=1;}");
    EXPECT_TRUE(root->Exists("a"));
}

TEST(plistEditMove, MoveOfANumericKeyOutOfADictionaryRemovesIt) {
    auto doc = openBody({"<key>7</key>", "<string>seven</string>"});
    auto to = newNode();
    // Move accepts a numeric key out of a dictionary, though Remove refuses one.
    doc->root()->Move("7", to);
    EXPECT_FALSE(doc->root()->Exists("7"));
    EXPECT_EQ(to->GetString("7").str(), "seven");
    EXPECT_FALSE(doc->error);
}

TEST(plistEditMove, AnEmptyContainerIsCopiedWithoutAnError) {
    auto doc = openBody({"<key>e</key>", "<dict/>", "<key>l</key>", "<array/>"});
    auto to = openBody({});
    doc->root()->Move("e", to->root());
    doc->root()->Copy("l", to->root());
    // Empty containers arrive as empty ones, and no error is recorded.
    EXPECT_EQ(describe(*to->root()), "{e:dict{};l:array[];}");
    EXPECT_FALSE(doc->root()->Exists("e"));
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "");
}

TEST(plistEditMove, RefusalsAreRecorded) {
    struct Case {
        const char* what;
        std::function<void(plistDict& root)> call;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no destination", [](plistDict& r) { r.Copy("Note", nullptr); }, "Destination is nil"},
        {"no source", [](plistDict& r) { r.Move("Nothing", r.child("list")); },
         "Source does not exist."},
        {"rename to a taken name", [](plistDict& r) { r.Rename("Note", "list"); },
         "Key list already exists."},
        {"rename of a missing key", [](plistDict& r) { r.Rename("Nothing", "Other"); },
         "Source does not exist."},
        {"copy into itself", [](plistDict& r) { r.Copy("Standing", r.child("Standing")); },
         "Destination is inside the source"},
        {"move below itself",
         [](plistDict& r) { r.Move("Standing", r.child("Standing")->child("G_A")); },
         "Destination is inside the source"},
    };
    for (const auto& c : cases) {
        auto doc = resultsDocument();
        // The tree is captured first so each refusal can be shown to change nothing.
        const std::string before = describe(*doc->root());
        c.call(*doc->root());
        EXPECT_TRUE(doc->error) << c.what;
        EXPECT_EQ(doc->errorMessage.str(), c.message) << c.what;
        EXPECT_EQ(describe(*doc->root()), before) << c.what;
    }
}

TEST(plistEditMove, OntoItsOwnEntryNothingHappens) {
    auto doc = resultsDocument();
    auto root = doc->root();
    const std::string before = describe(*root);
    root->Move("Standing", root);
    root->Move("Note", root);
    root->Copy("Note", root);
    // Moving or copying an entry onto itself, or renaming to an empty name, does nothing and
    // records no error.
    root->Rename("Standing", "");
    EXPECT_EQ(describe(*root), before);
    EXPECT_FALSE(doc->error);
}

TEST(plistEditMove, TheSourceStaysWhenTheCopyIsRefused) {
    auto doc = resultsDocument();
    auto root = doc->root();
    auto to = openBody(
        {"<key>Note</key>", "<integer>1</integer>", "<key>Standing</key>", "<string>s</string>"});
    // to already holds Note as an integer, so the copy is refused. The source is kept and the
    // message names the key.
    root->Move("Note", to->root());
    EXPECT_TRUE(root->Exists("Note"));
    EXPECT_EQ(to->root()->GetInteger("Note"), 1);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Note was not copied whole");

    // A dictionary cannot replace the string Standing in the destination either.
    root->Move("Standing", to->root());
    EXPECT_TRUE(root->Exists("Standing"));
    EXPECT_EQ(to->root()->GetString("Standing").str(), "s");
    EXPECT_EQ(doc->errorMessage.str(), "Standing was not copied whole");
}

TEST(plistEditMove, MergingIntoAnAncestorEnds) {
    auto doc = openBody({"<key>X</key>", "<dict>", "<key>A</key>", "<dict>", "<key>A</key>",
                         "<dict>", "<key>v</key>", "<string>1</string>", "</dict>", "<key>w</key>",
                         "<string>2</string>", "</dict>", "</dict>"});
    auto x = doc->root()->child("X");
    // X's A is merged into X itself. The inner A merges into A, which adds v; w is added to X.
    // Each source entry arrives once and the call returns.
    x->Move("A", doc->root(), false, "X");
    EXPECT_EQ(describe(*x), "{A:dict{A:dict{v:string=1;};w:string=2;v:string=1;};w:string=2;}");
}

TEST(plistEditMove, RenameInADictionaryAndInAnArray) {
    auto doc = resultsDocument();
    auto root = doc->root();
    root->Rename("Note", "Remark");
    EXPECT_FALSE(root->Exists("Note"));
    EXPECT_EQ(root->GetString("Remark").str(), "Tom & Jerry");

    auto list = root->child("list");
    list->Rename("0", "first");
    // Renaming an array element moves it to the end and renumbers, so a becomes element 2 and the
    // new name is not kept.
    EXPECT_EQ(describe(*list), "[0:string=b;1:string=c;2:string=a;]");
}

// ---------------------------------------------------------------------------------------------
// AbsolutePath

TEST(plistEditPath, AbsolutePath) {
    auto doc = resultsDocument();
    auto root = doc->root();
    auto events = root->child("MatchesResults")->index(3)->child("Events");
    // The path starts with a colon and joins each ancestor's name, with array elements given by
    // their number.
    EXPECT_EQ(events->AbsolutePath().str(), ":root:MatchesResults:3:Events");
    EXPECT_EQ(root->AbsolutePath().str(), ":root");
    auto list = root->child("list");
    list->AppendDict();
    EXPECT_EQ(list->index(3)->AbsolutePath().str(), ":root:list:3");
    // A tree outside any document ends at its top node.
    auto top = newNode();
    top->name = "top";
    top->AddChild("inner");
    // A free tree's path starts at its top node's name.
    EXPECT_EQ(top->child("inner")->AbsolutePath().str(), ":top:inner");
    // A lone node with an empty name gives just the colon.
    EXPECT_EQ(newNode()->AbsolutePath().str(), ":");
}

}  // namespace
