#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/io/FolderItem.h"
#include "plist/plist.h"
#include "plist/plistDict.h"

// Reaches the protected parts of the two classes for the tests.
struct plistTestAccess {
    static int32_t childSlots(const plistDict& n) { return n.children.Count(); }
    static bool slotEmpty(const plistDict& n, int32_t i) { return !n.children(i); }
    static pf::String childName(const plistDict& n, int32_t i) { return n.childrenNames(i); }
    static plistDict* childAt(const plistDict& n, int32_t i) { return n.children(i).get(); }
    static plist* rootClass(const plistDict& n) { return n.rootClass; }
    static std::vector<pf::String> headers(const plist& d) {
        std::vector<pf::String> lines;
        for (int32_t i = 1; i <= d.headers.LastIndex(); ++i)
            lines.push_back(d.headers(i));
        return lines;
    }
    static int32_t headerSlots(const plist& d) { return d.headers.Count(); }
    static bool TypeOK(plistDict& n, const pf::String& key) { return n.TypeOK(key); }
    static int32_t CheckType(plistDict& n, const pf::String& key, const pf::String& type) {
        return n.CheckType(key, type);
    }
    static pf::String MakeTwo(plistDict& n, int32_t v) { return n.MakeTwo(v); }
    static pf::String LStrip(plistDict& n, const pf::String& t) {
        return n.LStripNonPrintingChars(t);
    }
};

namespace plisttest {

// The usual four header lines.
extern const std::vector<std::string> kHeader;

// A new file holding `bytes`, in a fresh folder.
pf::Ref<pf::FolderItem> writeFile(const std::string& bytes, const std::string& name = "test.plist");
std::string readFile(const pf::FolderItem& file);
// A path in a fresh folder, no file there yet.
pf::Ref<pf::FolderItem> freshPath(const std::string& name = "test.plist");
// A folder in which no file can be created.
pf::Ref<pf::FolderItem> unwritableFolder();

// The usual header, the body lines and the two closing lines, each ended by `eol`.
std::string document(const std::vector<std::string>& body, const std::string& eol = "\n");

pf::Ref<plist> open(const pf::Ref<pf::FolderItem>& file,
                    const pf::Ref<pf::FolderItem>& alt = nullptr);
// A document read from a file holding `bytes`.
pf::Ref<plist> openText(const std::string& bytes);
// A document whose body lines are `body` (usual header, closing lines, LF line ends).
pf::Ref<plist> openBody(const std::vector<std::string>& body);

// Every entry of the tree as "key:type=value" (children in braces), for comparing trees.
std::string describe(const plistDict& node);
// The lines that Write gives for the node at `level`, as written to a file.
std::string written(const pf::Ref<plistDict>& node, int32_t level);

pf::Ref<plistDict> newNode(bool array = false);

}  // namespace plisttest
