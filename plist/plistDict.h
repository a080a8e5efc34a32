#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Array.h"
#include "platform/core/Date.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

namespace pf {
class TextInputStream;
class TextOutputStream;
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

  protected:
    virtual pf::String LStripNonPrintingChars(const pf::String& text);

    // A counted reference to `node`, a node of this node's tree.
    pf::Ref<plistDict> refTo(plistDict* node) const;
    // Keeps a node taken out of the tree alive for as long as the tree's anchor lives.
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

    // The top of the tree that owns this node (itself for a top node); fixed at creation.
    plistDict* top_ = this;
    // Nodes taken out of a tree that belongs to no document, kept by that tree's top node.
    std::vector<std::unique_ptr<plistDict>> retired_;
    // The reader made a child without an entry of its key (a stray closing tag).
    bool hasStrayChildren_ = false;
};
