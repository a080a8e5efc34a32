/*
 * Exercises plistDict nodes through their public calls and the plistTestAccess hooks: finding and
 * adding child containers, reaching array elements by number, reads that store a default, the key
 * cursor, and the error state a node writes into its owning plist. Trees are parsed from a
 * dictionary body by openBody, or built as free nodes from newNode. The ownership tests hold only
 * a child reference, or a weak reference, to show which holder keeps a document alive. The error
 * tests install a RecordingPresenter as the dialog presenter and install nullptr again before they
 * end.
 */
#include "plist/plistDict.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/DialogPresenter.h"
#include "platform/core/Ref.h"
#include "plist/plist.h"
#include "tests/plist/PlistTestSupport.h"

namespace {

using plisttest::newNode;
using plisttest::openBody;

// A document whose root holds a string "s", a dictionary "Groups" with two entries and an array
// "list" of four elements, the third of them a dictionary.
pf::Ref<plist> sampleDocument() {
    // openBody wraps these body lines into a whole document. Their order fixes the cursor order
    // and the element numbers later tests rely on. For example, the dictionary in list is element
    // 2, and root has exactly three entries.
    return openBody({
        "<key>s</key>",
        "<string>text</string>",
        "<key>Groups</key>",
        "<dict>",
        "<key>G_A</key>",
        "<string>a</string>",
        "<key>G_B</key>",
        "<string>b</string>",
        "</dict>",
        "<key>list</key>",
        "<array>",
        "<string>zero</string>",
        "<string>one</string>",
        "<dict>",
        "<key>x</key>",
        "<integer>1</integer>",
        "</dict>",
        "<string>three</string>",
        "</array>",
    });
}

TEST(plistDictNode, NewNodeHasItsInitialState) {
    auto node = newNode();
    EXPECT_EQ(node->count(), 0);
    EXPECT_EQ(node->indexOf, -1);
    EXPECT_EQ(node->currentIndex, 0);
    EXPECT_FALSE(node->eof);
    EXPECT_FALSE(node->isArray);
    EXPECT_TRUE(node->name.isEmpty());
    EXPECT_EQ(node->parent, nullptr);
    // Slot 0 exists and is empty before any child is added. So a childSlots result of 1 in later
    // tests means the node holds no container child.
    ASSERT_EQ(plistTestAccess::childSlots(*node), 1);
    EXPECT_TRUE(plistTestAccess::slotEmpty(*node, 0));
    EXPECT_TRUE(plistTestAccess::childName(*node, 0).isEmpty());
}

TEST(plistDictNode, ChildFindsAnExistingContainerIgnoringCase) {
    auto doc = sampleDocument();
    auto root = doc->root();
    auto groups = root->child("Groups");
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->GetString("G_A").str(), "a");
    // The lookup ignores case, but the node keeps the name as it was stored (Groups), as the next
    // checks show.
    EXPECT_EQ(root->child("groups").get(), groups.get());
    EXPECT_EQ(groups->parent, root.get());
    EXPECT_EQ(groups->name.str(), "Groups");
    // Finding an existing container adds nothing: root still counts s, Groups and list.
    EXPECT_EQ(root->count(), 3);
}

TEST(plistDictNode, ChildOfAnAbsentKeyAddsAnEmptyDictionary) {
    auto doc = sampleDocument();
    auto root = doc->root();
    auto made = root->child("Teams");
    ASSERT_TRUE(made);
    EXPECT_EQ(root->count(), 4);
    EXPECT_TRUE(root->Exists("Teams"));
    EXPECT_EQ(root->GetType("Teams").str(), "dict");
    EXPECT_EQ(made->count(), 0);
    EXPECT_EQ(made->name.str(), "Teams");
    EXPECT_EQ(made->parent, root.get());
    EXPECT_FALSE(made->isArray);
    // The new node is linked to the same document, so its errors and saves reach doc.
    EXPECT_EQ(plistTestAccess::rootClass(*made), doc.get());
    // A second call finds the dictionary it just made instead of adding another, so count stays at
    // 4.
    EXPECT_EQ(root->child("Teams").get(), made.get());
    EXPECT_EQ(root->count(), 4);
}

TEST(plistDictNode, ChildOnAnArrayAddsADictionaryKeyedByTheName) {
    auto doc = sampleDocument();
    auto list = doc->root()->child("list");
    ASSERT_TRUE(list->isArray);
    // The parsed list holds elements 0 to 3 and reports indexOf 4. The check after child("7")
    // shows that a child added by name leaves indexOf unchanged.
    EXPECT_EQ(list->indexOf, 4);
    auto seven = list->child("7");
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->GetType("7").str(), "dict");
    EXPECT_EQ(list->indexOf, 4);
    EXPECT_EQ(seven->name.str(), "7");
}

// When the key holds a scalar, child refuses: it records the message and gives a node with no
// parent and no document. The scalar and the count stay as they were.
TEST(plistDictNode, ChildOfAScalarKeyRecordsAndGivesADetachedNode) {
    auto doc = sampleDocument();
    auto root = doc->root();
    auto node = root->child("s");
    ASSERT_TRUE(node);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Child exists: s already exists");
    EXPECT_EQ(node->count(), 0);
    EXPECT_EQ(node->parent, nullptr);
    EXPECT_EQ(plistTestAccess::rootClass(*node), nullptr);
    EXPECT_EQ(root->count(), 3);
    EXPECT_EQ(root->GetType("s").str(), "string");
    EXPECT_EQ(root->GetString("s").str(), "text");
    // The detached node works and reports nowhere.
    node->SetString("k", "v");
    EXPECT_EQ(node->GetString("k").str(), "v");
}

TEST(plistDictNode, IndexFindsContainerElementsOnly) {
    auto doc = sampleDocument();
    auto list = doc->root()->child("list");
    // index answers only for container elements. Elements 0 and 3 are strings and give null, as do
    // -1 and 9, which are out of range. None of these calls adds an element, so count stays 4.
    auto two = list->index(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->GetInteger("x"), 1);
    EXPECT_FALSE(list->index(0));
    EXPECT_FALSE(list->index(3));
    EXPECT_FALSE(list->index(-1));
    EXPECT_FALSE(list->index(9));
    EXPECT_EQ(list->count(), 4);
    // root is a dictionary with no container named 0, so index finds nothing there either.
    EXPECT_FALSE(doc->root()->index(0));
}

TEST(plistDictNode, GetValueStoresTheDefaultOfAnAbsentKey) {
    auto node = newNode();
    // On an absent key, GetValue returns the default and also stores it as a string entry. The
    // second call therefore returns the stored x and ignores its own default y.
    EXPECT_EQ(node->GetValue("k", "x").str(), "x");
    EXPECT_EQ(node->GetType("k").str(), "string");
    EXPECT_EQ(node->values.Value("k").str(), "x");
    EXPECT_EQ(node->GetValue("k", "y").str(), "x");
    EXPECT_EQ(node->count(), 1);
}

TEST(plistDictNode, GetValueOfAContainerRecordsAndGivesEmpty) {
    auto doc = openBody({"<key>d</key>", "<dict/>", "<key>n</key>", "<integer>012</integer>"});
    auto root = doc->root();
    // Asking GetValue for a container gives an empty string and records a missing-key message. The
    // next successful read clears both the flag and the message.
    EXPECT_EQ(root->GetValue("d", "x").str(), "");
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Key d does not exist");
    // The integer comes back as its stored text, so the leading zero of 012 survives.
    EXPECT_EQ(root->GetValue("n", "").str(), "012");
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "");
}

TEST(plistDictNode, CountCountsScalarsAndContainers) {
    auto doc = sampleDocument();
    EXPECT_EQ(doc->root()->count(), 3);
    EXPECT_EQ(doc->root()->child("list")->count(), 4);
}

TEST(plistDictNode, CursorOnAnEmptyNode) {
    auto node = newNode();
    node->MoveFirst();
    EXPECT_EQ(node->CurrentKey().str(), "");
    EXPECT_TRUE(node->eof);
    // MoveLast on an empty node leaves the cursor at -1; CurrentKey still answers "".
    node->MoveFirst();
    node->MoveLast();
    // On an empty node MoveLast gives count minus one, which is -1.
    EXPECT_EQ(node->currentIndex, -1);
    EXPECT_EQ(node->CurrentKey().str(), "");
    EXPECT_TRUE(node->eof);
    // Reading CurrentKey at -1 moves the cursor back to 0. The read therefore changes
    // currentIndex.
    EXPECT_EQ(node->currentIndex, 0);
}

TEST(plistDictNode, CursorWalksEveryEntryOnceInInsertionOrder) {
    auto node = newNode();
    // Scalars and a container are interleaved so the walk shows one order shared by both kinds,
    // not scalars first.
    node->SetString("b", "1");
    node->AddChild("a");
    node->SetInteger("c", 3);
    std::vector<std::string> met;
    node->MoveFirst();
    while (!node->eof) {
        met.push_back(node->CurrentKey().str());
        node->MoveNext();
    }
    EXPECT_EQ(met, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(node->eof);
    // After MoveNext steps past the last entry, the cursor is back at 0 with eof set.
    EXPECT_EQ(node->currentIndex, 0);
    // Past the end: the first key again, eof stays.
    EXPECT_EQ(node->CurrentKey().str(), "b");
    EXPECT_TRUE(node->eof);
}

TEST(plistDictNode, MoveLastKeepsEof) {
    auto node = newNode();
    node->SetString("a", "");
    node->SetString("b", "");
    node->SetString("c", "");
    node->MoveFirst();
    node->MoveLast();
    // With three entries, MoveLast places the cursor on index 2 and eof is clear.
    EXPECT_EQ(node->currentIndex, 2);
    EXPECT_FALSE(node->eof);
    EXPECT_EQ(node->CurrentKey().str(), "c");
    node->MoveNext();
    EXPECT_TRUE(node->eof);
    node->MoveLast();
    // MoveLast resets the index but does not clear an eof that is already set.
    EXPECT_EQ(node->currentIndex, 2);
    EXPECT_TRUE(node->eof);
}

TEST(plistDictNode, ExistsNeverChangesTheNode) {
    auto doc = sampleDocument();
    auto root = doc->root();
    // Exists covers scalar and container keys and ignores case. The unchanged count shows it never
    // adds a missing key.
    EXPECT_TRUE(root->Exists("s"));
    EXPECT_TRUE(root->Exists("Groups"));
    EXPECT_TRUE(root->Exists("GROUPS"));
    EXPECT_FALSE(root->Exists("missing"));
    EXPECT_EQ(root->count(), 3);
}

TEST(plistDictNode, GetTypeOfAnAbsentKeyIsEmpty) {
    auto node = newNode();
    EXPECT_EQ(node->GetType("nothing").str(), "");
    EXPECT_EQ(node->count(), 0);
}

TEST(plistDictNode, AddArrayAddsOnceAndRefusesATakenName) {
    auto doc = openBody({});
    auto root = doc->root();
    EXPECT_TRUE(root->AddArray("list"));
    EXPECT_FALSE(doc->error);
    auto list = root->child("list");
    EXPECT_TRUE(list->isArray);
    EXPECT_EQ(root->GetType("list").str(), "array");
    // A newly added array starts with its search flag false.
    EXPECT_FALSE(root->searched.Value("list"));
    list->AppendString("a");
    // A second AddArray under a taken name returns false and records the refusal. The existing
    // array, with its element, stays the one child finds.
    EXPECT_FALSE(root->AddArray("list"));
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Array exists: list already exists");
    EXPECT_EQ(root->child("list").get(), list.get());
    EXPECT_EQ(list->count(), 1);
}

TEST(plistDictNode, AddChildOfAScalarKeyKeepsTheScalar) {
    auto doc = openBody({"<key>k</key>", "<integer>5</integer>"});
    auto root = doc->root();
    root->AddChild("k");
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Child exists: k already exists");
    EXPECT_EQ(root->GetType("k").str(), "integer");
    EXPECT_EQ(root->GetValue("k").str(), "5");
    // The refused AddChild used no child slot; only the empty slot 0 remains.
    EXPECT_EQ(plistTestAccess::childSlots(*root), 1);
}

TEST(plistDictNode, AddChildOnAnArrayUsesTheKeyAsGiven) {
    // newNode(true) makes an array. On an array AddChild stores the key text as given instead of
    // numbering it, and indexOf stays -1.
    auto node = newNode(true);
    node->AddChild("name");
    EXPECT_EQ(node->GetType("name").str(), "dict");
    EXPECT_EQ(node->indexOf, -1);
    EXPECT_FALSE(node->child("name")->isArray);
}

// --- Ownership ----------------------------------------------------------------------------

TEST(plistDictOwnership, AKeptNodeKeepsItsAncestorsAndDocumentAlive) {
    // kept is the only strong reference left once the block ends. weakDoc observes, without
    // owning, whether the document is still alive.
    pf::Ref<plistDict> kept;
    pf::WeakRef<plist> weakDoc;
    {
        auto doc = sampleDocument();
        weakDoc = pf::WeakRef<plist>(doc);
        kept = doc->root()->child("Groups");
    }
    // The held child keeps its parent chain, and through it the document, alive.
    ASSERT_FALSE(weakDoc.expired());
    EXPECT_EQ(kept->GetString("G_B").str(), "b");
    ASSERT_NE(kept->parent, nullptr);
    EXPECT_EQ(kept->parent->name.str(), "root");
    // Errors still reach the document.
    kept->SetInteger("G_A", 1);
    EXPECT_EQ(weakDoc.lock()->errorMessage.str(), "Type Mismatch: G_A is a string");
    // Dropping the last child reference releases the whole tree and the document together.
    kept.reset();
    EXPECT_TRUE(weakDoc.expired());
}

TEST(plistDictOwnership, TheDocumentDiesWithItsLastReference) {
    pf::WeakRef<plist> weakDoc;
    {
        auto doc = sampleDocument();
        weakDoc = pf::WeakRef<plist>(doc);
        auto root = doc->root();
        auto list = root->child("list");
        EXPECT_FALSE(weakDoc.expired());
    }
    // Once the local refs to doc, root and list are gone, the document expires. The
    // child-to-parent links therefore form no cycle that keeps it alive.
    EXPECT_TRUE(weakDoc.expired());
}

TEST(plistDictOwnership, ATreeWithoutDocumentIsAnchoredAtItsTop) {
    pf::Ref<plistDict> inner;
    pf::WeakRef<plistDict> weakTop;
    {
        auto top = newNode();
        weakTop = pf::WeakRef<plistDict>(top);
        top->AddChild("a");
        top->child("a")->AddArray("b");
        inner = top->child("a")->child("b");
    }
    // Without a document, the top node is kept alive through the parent links of a descendant held
    // two levels down.
    ASSERT_FALSE(weakTop.expired());
    EXPECT_TRUE(inner->isArray);
    EXPECT_EQ(inner->parent->name.str(), "a");
    inner->AppendString("x");
    EXPECT_EQ(inner->GetString("0").str(), "x");
    inner.reset();
    EXPECT_TRUE(weakTop.expired());
}

TEST(plistDictOwnership, ANodeReplacedBySetDataStaysValidForItsHolder) {
    auto doc =
        openBody({"<key>d</key>", "<dict>", "<key>x</key>", "<string>1</string>", "</dict>"});
    auto root = doc->root();
    auto old = root->child("d");
    // SetData puts a data scalar where the dictionary d was.
    root->SetData("d", "QUJD");
    EXPECT_EQ(root->GetType("d").str(), "data");
    EXPECT_EQ(root->GetData("d").str(), "QUJD");
    // Back to one slot: the replaced container's slot was freed.
    EXPECT_EQ(plistTestAccess::childSlots(*root), 1);
    EXPECT_EQ(old->GetString("x").str(), "1");
    // The scalar now holds the key: child gives a detached node.
    EXPECT_NE(root->child("d").get(), old.get());
}

// Builds a chain 200000 nodes deep, each the single child n of the one above. Freeing it must not
// recurse once per level, and the test passes if releasing top does not overflow the stack.
TEST(plistDictOwnership, AVeryDeepTreeIsReleasedWithoutRecursion) {
    auto top = newNode();
    pf::Ref<plistDict> node = top;
    for (int i = 0; i < 200000; ++i)
        node = node->child("n");
    node.reset();
    top.reset();  // must not exhaust the stack
    SUCCEED();
}

// --- Error recording ----------------------------------------------------------------------

class RecordingPresenter : public pf::DialogPresenter {
public:
    // Collects each message-box text in the order shown. messageDialog answers Cancel to every
    // dialog, so no test waits on input.
    void msgBox(const pf::String& text) override { shown.push_back(text.str()); }
    pf::DialogButton messageDialog(const pf::MessageDialogSpec&) override {
        return pf::DialogButton::Cancel;
    }
    std::vector<std::string> shown;
};

TEST(plistErrorRecording, ARefusalIsRecordedAndTheNextClearingOperationClearsIt) {
    auto doc = openBody({"<key>n</key>", "<integer>1</integer>"});
    auto root = doc->root();
    EXPECT_FALSE(doc->error);
    // n holds an integer, so SetString is refused and records a type mismatch.
    root->SetString("n", "x");
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Type Mismatch: n is a integer");
    // The value is kept, and this successful read clears the recorded error.
    EXPECT_EQ(root->GetValue("n", "").str(), "1");
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "");
}

TEST(plistErrorRecording, DebugShowsNodeErrorsOnly) {
    auto presenter = std::make_shared<RecordingPresenter>();
    pf::DialogPresenter::install(presenter);
    auto doc = pf::make<plist>();
    doc->debug = true;
    // The failed open sets the document's own error, but in debug mode nothing is shown for it.
    // Only node refusals reach msgBox.
    doc->constructor(plisttest::freshPath());  // a missing file: the document's own error
    EXPECT_TRUE(doc->error);
    EXPECT_TRUE(presenter->shown.empty());
    auto root = doc->root();
    root->SetString("s", "x");  // clears: nothing shown
    root->SetInteger("s", 1);   // refused
    root->AddChild("s");        // refused
    // The presenter is uninstalled before the comparison, so later tests run with no presenter
    // installed.
    pf::DialogPresenter::install(nullptr);
    EXPECT_EQ(presenter->shown, (std::vector<std::string>{"Type Mismatch: s is a string",
                                                          "Child exists: s already exists"}));
}

TEST(plistErrorRecording, ANodeWithoutDocumentRecordsNothing) {
    auto presenter = std::make_shared<RecordingPresenter>();
    pf::DialogPresenter::install(presenter);
    auto node = newNode();
    node->SetString("s", "x");
    // Refused, because s is a string, yet nothing is recorded because there is no document.
    node->SetInteger("s", 1);
    EXPECT_EQ(node->GetValue("s").str(), "x");
    // CheckArray is false here, since newNode() without an argument is a dictionary.
    EXPECT_FALSE(node->CheckArray());
    node->SetError(true, "ignored");  // no document: nothing happens
    // Nothing shown, and the node goes on as before: it keeps its entries and takes new ones.
    EXPECT_EQ(node->count(), 1);
    node->SetString("t", "y");
    EXPECT_EQ(node->GetString("t").str(), "y");
    EXPECT_EQ(node->count(), 2);
    EXPECT_EQ(plistTestAccess::rootClass(*node), nullptr);
    pf::DialogPresenter::install(nullptr);
    EXPECT_TRUE(presenter->shown.empty());
}

TEST(plistErrorRecording, SetErrorWritesTheDocumentState) {
    auto doc = openBody({});
    // SetError writes the document's flag and message directly, with no refusal involved.
    doc->root()->SetError(true, "message");
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "message");
    doc->root()->SetError(false, "");
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "");
}

// ---- Reading without side effects ------------------------------------------------------------

TEST(plistDictReadOnly, LookupsAnswerWithoutAddingOrRecordingAnything) {
    auto doc = openBody({
        "<key>name</key>",   "<string>O&apos;Neill &lt;b&gt;</string>",
        "<key>n</key>",      "<integer>42</integer>",
        "<key>big</key>",    "<integer>99999999999</integer>",
        "<key>half</key>",   "<real>-2.7</real>",
        "<key>when</key>",   "<date>2012-06-08T16:00:00Z</date>",
        "<key>Groups</key>", "<dict>",
        "<key>G_A</key>",    "<string>a</string>",
        "</dict>",           "<key>list</key>",
        "<array>",           "<string>zero</string>",
        "</array>",
    });
    auto root = doc->root();
    // An error is recorded first, so the final checks can show that no lookup cleared or replaced
    // it.
    root->SetError(true, "earlier");
    // Through a const reference, only the const IfAny lookups can be called.
    const plistDict& node = *root;
    const int32_t entries = root->count();

    // textIfAny ignores case and decodes every entity. scalarIfAny gives the stored text, in which
    // &apos; is still encoded while the angle brackets are already decoded.
    EXPECT_EQ(node.textIfAny("NAME").str(), "O'Neill <b>");
    EXPECT_EQ(node.scalarIfAny("name")->str(), "O&apos;Neill <b>");
    const pf::String* type = nullptr;
    // The optional second argument receives the type name of the entry found.
    ASSERT_NE(node.scalarIfAny("n", &type), nullptr);
    EXPECT_EQ(type->str(), "integer");

    struct Case {
        const char* key;
        int32_t integer;
    };
    // integerIfAny: a value beyond int32 clamps to 2147483647, and the real -2.7 truncates toward
    // zero to -2. A date gives -1, and a missing key or a container gives 0.
    for (const Case& c : {Case{"n", 42}, Case{"big", 2147483647}, Case{"half", -2},
                          Case{"when", -1}, Case{"missing", 0}, Case{"Groups", 0}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(node.integerIfAny(c.key), c.integer);
    }
    for (const char* key : {"missing", "Groups", "list"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(node.scalarIfAny(key), nullptr);
        EXPECT_EQ(node.textIfAny(key).str(), "");
    }

    // childIfAny is nil for a missing key and for a scalar, and it ignores case. On an array it
    // finds an element by its number text.
    EXPECT_TRUE(node.childIfAny("missing").isNil());
    EXPECT_TRUE(node.childIfAny("name").isNil());
    ASSERT_FALSE(node.childIfAny("groups").isNil());
    EXPECT_EQ(node.childIfAny("Groups")->textIfAny("G_A").str(), "a");
    EXPECT_EQ(node.childIfAny("list")->textIfAny("0").str(), "zero");
    // It gives the same node that child returns, not a copy.
    EXPECT_EQ(node.childIfAny("Groups"), root->child("Groups"));

    // None of the lookups added an entry or touched the recorded error.
    EXPECT_EQ(root->count(), entries);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "earlier");
}

}  // namespace
