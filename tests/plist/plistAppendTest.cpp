/*
 * Tests appending to array nodes of plistDict. Each append stores a value under the next
 * positional key and records that index in indexOf, together with a type name and a text form.
 * Nodes come either from newNode (true gives an array) or from document bodies that openBody
 * parses. An append on a dictionary is refused, and the refusal is reported through the owning
 * document's error and errorMessage; a later successful append clears both.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Date.h"
#include "platform/core/Number.h"
#include "plist/plist.h"
#include "plist/plistDict.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::newNode;
using plisttest::openBody;

TEST(plistAppend, StringsAreKeyedByPosition) {
    auto array = newNode(true);
    array->AppendString("a");
    array->AppendString("b");
    EXPECT_EQ(array->count(), 2);
    // indexOf holds the last index used, not the count: after two appends it is 1 while count() is
    // 2.
    EXPECT_EQ(array->indexOf, 1);
    EXPECT_EQ(array->GetString("0").str(), "a");
    EXPECT_EQ(array->GetString("1").str(), "b");
    // written renders the node at indent level 1, so each element line starts with one tab.
    EXPECT_EQ(plisttest::written(array, 1),
              "\t<string>a</string>\n"
              "\t<string>b</string>\n");
}

TEST(plistAppend, AnArrayReadFromAFileGoesOnAfterItsElements) {
    auto doc = openBody({"<key>list</key>", "<array>", "<string>a</string>", "<string>b</string>",
                         "<string>c</string>", "</array>"});
    auto list = doc->root()->child("list");
    // The three parsed strings took keys 0 to 2, so the append continues at 3 instead of starting
    // again at 0.
    list->AppendInteger(4);
    EXPECT_EQ(list->indexOf, 3);
    EXPECT_EQ(list->GetType("3").str(), "integer");
    EXPECT_EQ(list->count(), 4);
}

TEST(plistAppend, ScalarAppendsStoreTypeAndText) {
    auto array = newNode(true);
    array->AppendBoolean(false);
    array->AppendInteger(-7);
    array->AppendDouble(0.1);
    array->AppendDouble(1234567.891);
    array->AppendString("a<b");
    array->AppendData("QUJD");
    EXPECT_EQ(array->GetType("0").str(), "boolean");
    // values keeps the raw text: a boolean is stored as the word false and an integer as its
    // decimal digits.
    EXPECT_EQ(array->values.Value("0").str(), "false");
    EXPECT_EQ(array->GetType("1").str(), "integer");
    EXPECT_EQ(array->values.Value("1").str(), "-7");
    EXPECT_EQ(array->GetType("2").str(), "real");
    // Exact equality holds because the stored text reads back to the very same double.
    EXPECT_EQ(array->GetDouble("2"), 0.1);
    EXPECT_EQ(array->GetDouble("3"), 1234567.891);
    // The string is kept unescaped in memory, so the < stays as typed.
    EXPECT_EQ(array->values.Value("4").str(), "a<b");
    EXPECT_EQ(array->GetType("5").str(), "data");
    EXPECT_EQ(array->values.Value("5").str(), "QUJD");
    EXPECT_EQ(array->indexOf, 5);
}

TEST(plistAppend, AppendDoubleOfNoNumberStoresWhatSetDoubleStores) {
    const double inf = std::numeric_limits<double>::infinity();
    auto array = newNode(true);
    auto dict = newNode();
    int32_t n = 0;
    for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        const pf::String key = pf::Str(n++);
        array->AppendDouble(v);
        dict->SetDouble(key, v);
        // A non-finite double has no usable text form here, so 0.0 is stored and reads back as
        // zero, the same as SetDouble on a dictionary.
        EXPECT_EQ(array->values.Value(key).str(), "0.0");
        EXPECT_EQ(array->values.Value(key).str(), dict->values.Value(key).str());
        EXPECT_EQ(array->GetDouble(key), 0.0);
    }
    // Finite values keep their shortest exact form.
    array->AppendDouble(-2.5e-7);
    // Keys 0 to 2 went to the three non-finite values, so this value lands on 3 and is written as
    // -2.5e-07.
    EXPECT_EQ(array->values.Value("3").str(), "-2.5e-07");
    EXPECT_EQ(array->GetDouble("3"), -2.5e-7);
}

TEST(plistAppend, AppendDateWritesTheIsoForm) {
    auto array = newNode(true);
    array->AppendDate(pf::Date(2012, 3, 5, 9, 4, 0, 0.0));
    // The fields as the date presents them, whatever its offset.
    array->AppendDate(pf::Date(2012, 3, 5, 9, 4, 0, 5.5));
    array->AppendDate(pf::Date(999, 12, 1, 0, 0, 0, 0.0));
    EXPECT_EQ(array->GetType("0").str(), "date");
    // The stored form is year-month-day, a T, the time and a literal Z.
    EXPECT_EQ(array->values.Value("0").str(), "2012-03-05T09:04:00Z");
    EXPECT_EQ(array->values.Value("1").str(), "2012-03-05T09:04:00Z");
    // The year is not padded to four digits: 999 stays as three.
    EXPECT_EQ(array->values.Value("2").str(), "999-12-01T00:00:00Z");
    // GetDate parses the stored text back, and SQLDateTime shows the same fields with a space in
    // place of T.
    EXPECT_EQ(array->GetDate("0").SQLDateTime().str(), "2012-03-05 09:04:00");
}

TEST(plistAppend, AppendedContainersAreFreshChildren) {
    auto doc = openBody({"<key>list</key>", "<array/>"});
    auto list = doc->root()->child("list");
    list->AppendDict();
    list->AppendArray();
    EXPECT_EQ(list->count(), 2);
    // count() - 2 is 0 here, the key of the dict appended first.
    auto dict = list->child(pf::Str(list->count() - 2));
    auto inner = list->index(1);
    ASSERT_TRUE(inner);
    EXPECT_EQ(dict->count(), 0);
    EXPECT_EQ(dict->name.str(), "0");
    // The child points back to the list as its parent, and rootClass to the document, where any
    // error is reported.
    EXPECT_EQ(dict->parent, list.get());
    EXPECT_FALSE(dict->isArray);
    EXPECT_EQ(plistTestAccess::rootClass(*dict), doc.get());
    EXPECT_TRUE(inner->isArray);
    EXPECT_EQ(inner->name.str(), "1");
    EXPECT_EQ(list->GetType("1").str(), "array");
    // An appended child is not entered in searched.
    EXPECT_FALSE(list->searched.HasKey("0"));
}

TEST(plistAppend, AnyAppendOnADictionaryIsRefused) {
    auto doc =
        openBody({"<key>prefs</key>", "<dict>", "<key>a</key>", "<string>x</string>", "</dict>"});
    auto prefs = doc->root()->child("prefs");
    // The index is captured here to show that refused appends leave it unchanged.
    const int32_t indexBefore = prefs->indexOf;
    prefs->AppendString("x");
    EXPECT_TRUE(doc->error);
    // The message names the node by its own key.
    EXPECT_EQ(doc->errorMessage.str(), "prefs is not an array");
    prefs->AppendDict();
    prefs->AppendDate(pf::Date::now());
    // Only the original key a remains, because the dict and date appends were refused as well.
    EXPECT_EQ(prefs->count(), 1);
    EXPECT_EQ(prefs->indexOf, indexBefore);
    // CheckArray on the root returns false and rewrites the message with the name root.
    EXPECT_FALSE(doc->root()->CheckArray());
    EXPECT_EQ(doc->errorMessage.str(), "root is not an array");
}

TEST(plistAppend, ASuccessfulAppendClearsTheError) {
    auto doc = openBody({"<key>list</key>", "<array/>"});
    // The root is a dictionary, so this append fails and sets the error first.
    doc->root()->AppendString("x");
    ASSERT_TRUE(doc->error);
    auto list = doc->root()->child("list");
    EXPECT_TRUE(list->CheckArray());
    list->AppendString("y");
    // The append on the real array then resets both the flag and the message.
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "");
}

TEST(plistAppend, ATakenKeyIsSkipped) {
    // An empty line uses up an index: the array holds "0" and "2".
    auto doc = openBody({"<key>list</key>", "<array>", "<dict/>", "", "<dict/>", "</array>"});
    auto list = doc->root()->child("list");
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(list->Exists("2"));
    // The highest used key is 2, so the next append goes to 3 and the skipped key 1 stays unused.
    list->AppendDict();
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->indexOf, 3);
    EXPECT_EQ(list->GetType("3").str(), "dict");
    // childSlots reports 4, one more than the highest index 3.
    EXPECT_EQ(plistTestAccess::childSlots(*list), 4);
    // Index 3 is a new child, distinct from the one at 2.
    EXPECT_NE(list->index(2).get(), list->index(3).get());
}

}  // namespace
