#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Array.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/io/FolderItem.h"
#include "plist/plistDict.h"

// One property-list file in memory: its header lines, its root node, the file that saving writes
// and the error state of the last operation. Create it with pf::make<plist>() and call
// constructor(file) right away.
//
// The document owns its tree. root() hands out a Ref that shares the document's own control
// block, so the document holds no counted reference to itself; a node that a caller keeps keeps
// the document alive (see plistDict). A document that is not held by a Ref hands out Refs that
// do not own anything.
class plist : public pf::Object {
public:
    plist();
    ~plist() override;

    // The root node: a dictionary named "root" of this document; never nil after Load.
    pf::Ref<plistDict> root() const;

    bool error = false;
    pf::String errorMessage;
    // The file that saving writes: the requested file, or the XML copy of a binary source.
    pf::Ref<pf::FolderItem> savePath;

protected:
    // The header lines at positions 1 to the last; position 0 holds nothing.
    pf::Array<pf::String> headers;

public:
    // The file read was a binary property list and was converted.
    bool isBinary = false;
    // For a binary source: the source file itself, which saving replaces.
    pf::Ref<pf::FolderItem> org;
    // When true, every error that a node records is also shown in a message box.
    bool debug = false;
    // Set before the file is read: its text is first laid out one element per line
    // (plistNormaliser), so that a file that another writer laid out reads as the writer's own.
    bool normaliseLayout = false;

    // The last hit of the search: its node (nil before the first hit), key, value text and type.
    pf::Ref<plistDict> foundDict() const;
    pf::String foundKey;
    pf::String foundValue;
    pf::String foundType;
    // Not used by any operation.
    bool brk = false;
    bool findingNext = false;
    int32_t untitled = 0;

    virtual void constructor(const pf::Ref<pf::FolderItem>& f, const pf::Ref<pf::FolderItem>& alt);
    virtual void constructor(const pf::Ref<pf::FolderItem>& f);
    // Writes the document to `savePath` (and, for a binary source, converts it back and replaces
    // the source); true when the file is in place, also one the disk did not confirm
    // (unconfirmedError). Failures are also recorded in `error` and `errorMessage`.
    virtual bool Save(bool cleanup);
    virtual void Load(const pf::Ref<pf::FolderItem>& f, const pf::Ref<pf::FolderItem>& alt);
    // Puts the header lines, the root's entries (with their search markers) and the closing lines
    // on the clipboard, each line ended by a carriage return. In sv_plist_gui; not virtual, so
    // that the document's other users need not link the widget layer.
    void Dump();
    // For a binary source, deletes the XML copy.
    virtual void Cleanup();
    virtual bool Save();
    // Starts a search of the value texts for `text`; true when a first entry holds it.
    virtual bool Find(const pf::String& text);

private:
    bool ReadStructure(plistDict* node, const pf::String& text, const pf::String& mode);

public:
    // The next entry that holds `text` and was not reported yet; a new text starts over.
    virtual bool FindNext(const pf::String& text);
    // Forgets which entries of the node, and of the nodes below it, the search reported.
    virtual void ClearSearch(const pf::Ref<plistDict>& node);
    virtual bool SaveAsInvisible(const pf::Ref<pf::FolderItem>& f);
    virtual bool SaveAsInvisible(const pf::Ref<pf::FolderItem>& f, bool cleanup);

    // Whether the file last read ended as a whole document: every dictionary and array closed,
    // then the closing plist line. The reader itself accepts a file that stops early.
    bool endedWhole() const { return endedWhole_; }
    // Whether the file ended whole and every line had a form the reader takes as written (the
    // writer's, or several elements cut apart at "><" where no child opens): nothing dropped,
    // joined or read into another container than the one it stands in. A tree read otherwise
    // may not be what the file says, and saving it may write a file that does not read back.
    bool readAsWritten() const { return readAsWritten_; }
    // The system's error code when the file exists but could not be read (opened, or read to its
    // end: a permission, a failing disk); 0 otherwise. The document then starts empty, as for a
    // missing file, with `error` set.
    int readError() const { return readError_; }
    // The encoding of a file that is in one the reader does not read, as the file names it; empty
    // otherwise. The file then counts as one that could not be read (readError() EILSEQ).
    const pf::String& unreadEncoding() const { return unreadEncoding_; }
    // What the file last read held that is no character of its encoding (TextDecoder's strays):
    // how many, and that encoding as the file names it. In UTF-8 each was read as the
    // windows-1252 character of its byte, in the others as U+FFFD. Saving the document writes the
    // text as it was read.
    struct Strays {
        std::size_t count = 0;
        pf::String encoding;
        bool readAsWindows1252 = false;
    };
    const Strays& strays() const { return strays_; }
    // The system's error code when the last save failed (EIO when it gave none); 0 otherwise.
    int saveError() const { return saveError_; }
    // The system's error code when the last save put the file in place but the disk did not
    // confirm it (its folder could not be synced: a power cut may bring the old file back); 0
    // otherwise.
    int unconfirmedError() const { return unconfirmedError_; }

    // The bytes a save writes to the file (of a binary source: to its XML copy), so that they
    // can be written elsewhere or later.
    std::string text();

    // Header lines of a document whose file does not exist.
    static const std::vector<pf::String>& defaultHeaders();

private:
    friend class plistDict;
    friend struct plistTestAccess;

    bool saveDocument(bool cleanup, bool invisible);
    // The text that Dump puts on the clipboard.
    std::string dumpText();
    bool writeText();
    bool replaceBinarySource();
    void startEmpty(const std::vector<pf::String>& headerLines);
    // The steps of Load. Opens the file, or for a binary one an XML copy of it (nil where no copy
    // could be made or opened); false when the file cannot be opened, the document then empty.
    bool openSource(const pf::Ref<pf::FolderItem>& file, pf::Ref<pf::TextInputStream>& in);
    // Reads the text in the encoding it names; false, the document empty, when that cannot be.
    bool decodeSource(const pf::FolderItem& file, pf::TextInputStream& in);
    // The header lines up to "<dict>", then the tree; without them, the default document.
    void readHeadersAndTree(const pf::Ref<pf::TextInputStream>& in);
    // Reads on to the end for the strays, closes, and drops a tree that a failing read cut short.
    void finishReading(const pf::FolderItem& file, const pf::Ref<pf::TextInputStream>& in);
    // The file exists and could not be read: an empty document that says why.
    void unreadable(const pf::FolderItem& file, int code);
    std::shared_ptr<const void> anchor() const;
    void retire(std::unique_ptr<plistDict> node);

    void clearSearch(plistDict& node);

    std::unique_ptr<plistDict> root_;
    // Nodes that left the tree (an earlier root, removed entries), kept while a caller may hold
    // them.
    std::vector<std::unique_ptr<plistDict>> retired_;
    // The node of the last hit; a node of this document, alive as long as it is.
    plistDict* foundDict_ = nullptr;
    // The text of the current search.
    pf::String lastSearch;
    bool endedWhole_ = false;
    bool readAsWritten_ = false;
    int readError_ = 0;
    pf::String unreadEncoding_;
    Strays strays_;
    int saveError_ = 0;
    int unconfirmedError_ = 0;
};
