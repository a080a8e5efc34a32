#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Array.h"
#include "platform/core/Color.h"
#include "platform/core/Date.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/core/Variant.h"

namespace pf {
class CheckBox;
class EditField;
class Listbox;
class PopupMenu;
class RadioButton;
class StaticText;
class TextField;
class TextInputStream;
class TextOutputStream;
class Window;
}  // namespace pf

class plist;

// One node of a property-list tree: a dictionary or an array of entries. Every entry has a key
// and a type name; a scalar entry keeps its value as text, a container entry ("dict" or "array")
// owns a child node.
//
// Ownership: a node owns its child nodes; `parent` and `rootClass` are plain back pointers. Every
// Ref<plistDict> that a node or a document hands out shares the control block of the tree's
// anchor (the owning document, or the top node of a tree that belongs to no document), so a
// caller that keeps any node keeps its whole tree and document alive, and nothing in a tree holds
// a counted reference to its own tree. Nodes taken out of a tree stay with the anchor until it
// dies, so a Ref to them never dangles.
//
// Creation takes two steps, as for every node of the system: the object, then constructor().
class plistDict : public pf::Object {
public:
    // Bounds that keep a hostile file from exhausting the stack or the memory.
    struct ReaderLimits {
        static constexpr int32_t maxDepth = 256;          // nested containers below the node read
        static constexpr int64_t maxContainers = 100000;  // container nodes made by one read
        static constexpr int64_t maxEntries = 1000000;    // entries stored by one read
    };

    plistDict();
    ~plistDict() override;

    // The value text of every scalar entry.
    pf::StringDictionary values;
    // The type name of every entry; its key order is the order of the cursor and the writer.
    pf::StringDictionary types;

protected:
    // Child nodes of the container entries at positions 1 to the last; position 0 holds nothing.
    pf::Array<std::unique_ptr<plistDict>> children;

public:
    // The node's key in its parent ("root" for a document's root).
    pf::String name;

protected:
    // Parallel to `children`: the key of children(i); position 0 holds nothing.
    pf::Array<pf::String> childrenNames;

public:
    // In an array node, the index of the element added last; -1 when none.
    int32_t indexOf = 0;
    bool isArray = false;
    // The node that holds this one; nullptr for a root or a detached node.
    plistDict* parent = nullptr;

protected:
    // The owning document; nullptr for a node that belongs to none.
    plist* rootClass = nullptr;

public:
    // The entry cursor: a 0-based position in the key order of `types`.
    int32_t currentIndex = 0;
    bool eof = false;
    // Per entry, whether the document's search has already returned it.
    pf::StringBoolDictionary searched;

    // Reads the node from the line after its opening line up to its closing line. `document`
    // receives the node's errors and must outlive it (the document's own tree does).
    virtual void Load(const pf::Ref<pf::TextInputStream>& stream, const pf::String& key, bool array,
                      plistDict* parentNode, plist* document, bool read);

    // Navigation.
    virtual pf::Ref<plistDict> child(const pf::String& key);
    virtual pf::String GetValue(const pf::String& key, const pf::String& defaultValue);
    virtual pf::String GetType(const pf::String& key);
    virtual pf::Ref<plistDict> index(int32_t n);

    // Writing, at `level` TABs of indentation.
    virtual void Write(const pf::Ref<pf::TextOutputStream>& stream, int32_t level);
    // What Write writes, appended to `out`.
    void writeTo(std::string& out, int32_t level);

    // Typed values.
    virtual pf::String GetString(const pf::String& key, const pf::String& defaultValue);

protected:
    virtual bool TypeOK(const pf::String& key);

public:
    virtual int32_t GetInteger(const pf::String& key, int32_t defaultValue);
    virtual bool GetBoolean(const pf::String& key, bool defaultValue);
    virtual pf::Date GetDate(const pf::String& key, const pf::Date& defaultValue);
    virtual pf::String GetData(const pf::String& key, const pf::String& defaultValue);
    virtual void SetBoolean(const pf::String& key, bool value);

protected:
    virtual int32_t CheckType(const pf::String& key, const pf::String& typeName);

public:
    virtual void SetString(const pf::String& key, const pf::String& value);
    virtual void SetInteger(const pf::String& key, double value);
    virtual double GetDouble(const pf::String& key, double defaultValue);
    virtual void SetDouble(const pf::String& key, double value);
    virtual void SetData(const pf::String& key, const pf::String& value);
    virtual void SetDate(const pf::String& key, const pf::Date& value);

protected:
    virtual pf::String MakeTwo(int32_t n);

public:
    virtual void AddChild(const pf::String& childName);
    virtual void constructor();
    virtual bool AddArray(const pf::String& arrayName);

    // Appending to an array node.
    virtual void AppendInteger(int32_t value);
    virtual void AppendDict();
    virtual void AppendArray();
    virtual void AppendBoolean(bool value);
    virtual void AppendDouble(double value);
    virtual void AppendString(const pf::String& value);
    virtual void AppendData(const pf::String& value);
    virtual void AppendDate(const pf::Date& value);
    virtual bool CheckArray();

    // Removes one entry: by index when `key` is a number or a numeric text (array nodes only; the
    // later elements close the gap), else by key.
    virtual void Remove(const pf::Variant& key);

    // The cursor.
    virtual int32_t count();
    virtual void MoveNext();
    virtual void MoveFirst();
    virtual void MoveLast();
    virtual pf::String CurrentKey();

    virtual void SetReal(const pf::String& key, double value);
    virtual double GetReal(const pf::String& key, double defaultValue);
    virtual bool GetBoolean(const pf::String& key);

    virtual bool Exists(const pf::String& key);

    // Reading without side effects: none of these adds an entry, moves the cursor or touches the
    // document's error state. For a present scalar they answer as the typed getters do.
    // The container node of the key; nil when the key is absent or holds a scalar.
    pf::Ref<plistDict> childIfAny(const pf::String& key) const;
    // The stored text of a scalar entry (its type name in `type` when given); nullptr when the
    // key is absent or holds a container.
    const pf::String* scalarIfAny(const pf::String& key, const pf::String** type = nullptr) const;
    // The text of a scalar entry, entities decoded; "" when absent or a container.
    pf::String textIfAny(const pf::String& key) const;
    // The whole number of a scalar entry (saturated to Int32, -1 for a date); 0 when absent or a
    // container.
    int32_t integerIfAny(const pf::String& key) const;

    // Getters with their fixed defaults.
    virtual pf::String GetData(const pf::String& key);
    virtual pf::Date GetDate(const pf::String& key);
    virtual double GetDouble(const pf::String& key);
    virtual int32_t GetInteger(const pf::String& key);
    virtual double GetReal(const pf::String& key);
    virtual pf::String GetString(const pf::String& key);
    virtual pf::String GetValue(const pf::String& key);

    // "<" and ">" to "&lt;" and "&gt;", and back.
    virtual pf::String BracketsToCode(const pf::String& text);
    virtual pf::String CodeToBrackets(const pf::String& text);

    // Records (or, with false and "", clears) the owning document's error state.
    virtual void SetError(bool isError, const pf::String& message);

    // Colours, as six hexadecimal digits in a "string" entry.
    virtual void SetColor(const pf::String& key, pf::Color colour);
    virtual pf::Color GetColor(const pf::String& key);
    virtual pf::Color GetColor(const pf::String& key, pf::Color defaultColour);
    virtual void AppendColor(pf::Color colour);

    // A list of texts, as an array entry.
    virtual void SetList(const pf::String& key, const pf::Array<pf::String>& items,
                         int32_t firstIndex, int32_t lastIndex);
    virtual void GetList(const pf::String& key, pf::Array<pf::String>& items, int32_t base);
    virtual void AppendList(const pf::Array<pf::String>& items, int32_t firstIndex,
                            int32_t lastIndex);

    // The node's place in its document, such as ":root:MatchesResults:3:Events".
    virtual pf::String AbsolutePath();

private:
    void BuildPath(plistDict* node, const pf::String& pathSoFar);

public:
    // Copies the entry, with everything below it, into `destination` under `newName` (its own key
    // when empty; appended when the destination is an array), then removes it here when `remove`
    // is set and the copy was stored whole.
    virtual void Move(const pf::String& key, const pf::Ref<plistDict>& destination, bool remove,
                      const pf::String& newName);
    virtual void Move(const pf::String& key, const pf::Ref<plistDict>& destination);
    virtual void Copy(const pf::String& key, const pf::Ref<plistDict>& destination);
    virtual void Rename(const pf::String& key, const pf::String& newName);

protected:
    virtual pf::String LStripNonPrintingChars(const pf::String& text);

public:
    // ---- The widget layer's part (library sv_plist_gui) ----------------------------------
    // Not virtual, so that the node's other users need not link the widget layer.

    // Appends the lines of the entries, as the writer gives them at `level` with a search marker
    // after each key, to the clipboard's text.
    void Dump(int32_t level);
    // A window's title and bounds, in a "dict" entry.
    void SetWindow(const pf::String& key, pf::Window& window);
    void GetWindow(const pf::String& key, pf::Window& window);
    void AppendWindow(pf::Window& window);
    // The state of standard controls, under the control's name (lists and pop-up menus: name "."
    // index).
    void SetListbox(pf::Listbox& list);
    void SetPopup(pf::PopupMenu& menu);
    void GetListbox(pf::Listbox& list, bool selectDefault);
    void GetPopup(pf::PopupMenu& menu, bool selectDefault);
    void AppendListbox(pf::Listbox& list);
    void AppendPopup(pf::PopupMenu& menu);
    void SetEditField(pf::EditField& field);
    void GetEditField(pf::EditField& field);
    void GetCheckbox(pf::CheckBox& box);
    void SetCheckbox(pf::CheckBox& box);
    void SetStaticText(pf::StaticText& label);
    void GetStaticText(pf::StaticText& label);
    void SetRadio(pf::RadioButton& radio);
    void GetRadio(pf::RadioButton& radio);
    void GetTextField(pf::TextField& field);
    void SetTextField(pf::TextField& field);

protected:
    // A counted reference to `node`, a node of this node's tree.
    pf::Ref<plistDict> refTo(plistDict* node) const;
    // Keeps a node taken out of the tree alive for as long as the tree's anchor lives; the node
    // has no parent any more.
    void retire(std::unique_ptr<plistDict> node);
    // A fresh child node (created, constructed) appended under `key`.
    plistDict* appendChildNode(const pf::String& key, bool array);

private:
    struct Reader;
    friend struct Reader;
    friend class plist;
    friend struct plistTestAccess;

    // The owner of every Ref handed out for this node's tree (empty for an unowned tree).
    std::shared_ptr<const void> anchor() const;
    plistDict* childNamed(const pf::String& key) const;
    pf::String nextElementKey();
    void appendScalar(const pf::String& type, const pf::String& text);
    void appendContainer(bool array);

    // The lines of the entries at `level`: as the writer gives them, or as the dump gives them
    // (search markers after the keys, values below a password key masked).
    template <class Emit>
    void renderLines(int32_t level, bool dump, bool masked, Emit& emit);
    // The child nodes of one container key, at the given positions of the children.
    template <class Emit, class Line>
    void renderChildren(const std::vector<std::size_t>& positions, std::string_view tag,
                        int32_t level, bool dump, bool hidden, const Line& line, Emit& emit);
    // A scalar entry's lines; a hidden value (not empty) shows as the mask. In a file, an "&"
    // that starts no reference is written "&amp;".
    template <class Line>
    void renderScalar(const pf::String& type, const pf::String& stored, bool dump, bool hidden,
                      const Line& line);
    // Whether this node or one above it is kept under a password key.
    bool belowPasswordKey() const;

    // Shared by the class's files. "dict" or "array", letter case ignored.
    static bool isContainerType(std::string_view type);
    // A real number's text ("-0.0" and what is not finite read "0.0").
    static pf::String realText(double value);
    // The number of an array element from its key: decimal digits without a sign or a leading
    // zero.
    static bool elementNumber(const pf::String& key, int32_t& n);

    // Removal by key and by index.
    void removeKey(const pf::String& key);
    void removeIndex(int32_t n);
    // The removal that a move makes: by index in an array, else by key.
    void removeMoved(const pf::String& key);
    // Copies one entry into `destination`; true when it was stored whole.
    bool copyEntry(const pf::String& key, plistDict& destination, const pf::String& newKey,
                   bool fromSnapshot);
    bool copyScalar(const pf::String& key, const pf::String& type, plistDict& destination,
                    const pf::String& newKey);
    // A copy of the node and everything below it, texts as stored, that belongs to no tree; walks
    // the node with its cursor.
    std::unique_ptr<plistDict> snapshot();
    bool isWithin(const plistDict& ancestor) const;
    void moveEntry(const pf::String& key, plistDict* destination, bool remove,
                   const pf::String& newName);
    // The nodes under `key` leave the tree (kept alive by the anchor).
    void detachChildren(const pf::String& key);
    // The container node under `key`, as `child` finds or makes it; nullptr, with the mismatch
    // recorded, when the key holds a scalar.
    plistDict* recordNode(const pf::String& key);
    // An empty dict entry under `key` in place of any entry there.
    plistDict* freshRecord(const pf::String& key);
    void storeWindow(plistDict& node, pf::Window& window);
    // The text of the dump at `level`.
    std::string dumpText(int32_t level);
    static constexpr const char* kDumpLineEnd = "\r";

    // The top of the tree that owns this node (itself for a top node); fixed at creation.
    plistDict* top_ = this;
    // Nodes taken out of a tree that belongs to no document, kept by that tree's top node.
    std::vector<std::unique_ptr<plistDict>> retired_;
    // The reader made a child without an entry of its key (a stray closing tag).
    bool hasStrayChildren_ = false;
    // The last Load read the node and every node below it up to its closing line.
    bool readWhole_ = false;
    // ... and every line in a form the reader takes as written (see plist::readAsWritten).
    bool readAsWritten_ = false;
    // Working text of AbsolutePath.
    pf::String path;
    // Position of the first child of each name, built on demand for nodes with many children and
    // dropped whenever a child leaves or is renamed.
    mutable std::unordered_map<pf::String, std::size_t, pf::StringHashNoCase, pf::StringEqualNoCase>
        childIndex_;
    mutable bool childIndexValid_ = false;
    // In an array node: the child position of each element (0 for a scalar), built on demand and
    // dropped whenever a child comes, leaves or is renamed.
    mutable std::vector<int32_t> elementSlots_;
    mutable bool elementSlotsValid_ = false;
    const std::vector<int32_t>& elementSlots() const;
};
