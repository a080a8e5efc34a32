/*
 * Builds plist documents around a fixed header and writes them to files in fresh temporary
 * folders. Opens those files as plist objects. Turns a plistDict tree, or what its Write gives,
 * back into strings that tests can compare. describe reaches the protected child slots through
 * plistTestAccess.
 */
#include "tests/plist/PlistTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/TextOutputStream.h"
#include "tests/support/TestEnvironment.h"

namespace plisttest {

const std::vector<std::string> kHeader = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
    "<plist version=\"1.0\">",
    "<dict>",
};

// Each call gets its own folder from makeTempDir, so repeated names do not meet.
pf::Ref<pf::FolderItem> freshPath(const std::string& name) {
    const std::string dir = svtest::makeTempDir("plist");
    return pf::FolderItem::fromPath(pf::String(dir + "/" + name));
}

pf::Ref<pf::FolderItem> writeFile(const std::string& bytes, const std::string& name) {
    pf::Ref<pf::FolderItem> file = freshPath(name);
    // Binary mode keeps the bytes as given, so CRLF or lone CR line ends reach the reader
    // unchanged.
    std::ofstream out(file->AbsolutePath().str(), std::ios::binary);
    out << bytes;
    return file;
}

std::string readFile(const pf::FolderItem& file) {
    return svtest::readFile(file.AbsolutePath().str());
}

pf::Ref<pf::FolderItem> unwritableFolder() {
    // Permissions do not stop the superuser; /proc refuses new files to everyone.
    if (geteuid() == 0) return pf::FolderItem::fromPath("/proc");
    const std::string dir = svtest::makeTempDir("readonly");
    // The owner keeps read and exec but loses write, so the folder can be listed but no file can
    // be created in it.
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    return pf::FolderItem::fromPath(pf::String(dir));
}

std::string document(const std::vector<std::string>& body, const std::string& eol) {
    std::string text;
    for (const auto& line : kHeader)
        text += line + eol;
    for (const auto& line : body)
        text += line + eol;
    // For example, document({"<key>a</key>"}, "\r\n") gives the four header lines, the body line,
    // then the two closing lines, each ended by CRLF.
    text += "</dict>" + eol + "</plist>" + eol;
    return text;
}

pf::Ref<plist> open(const pf::Ref<pf::FolderItem>& file, const pf::Ref<pf::FolderItem>& alt) {
    auto doc = pf::make<plist>();
    // The two-argument constructor is used only when an alternative file is given.
    if (alt) {
        doc->constructor(file, alt);
    } else {
        doc->constructor(file);
    }
    return doc;
}

pf::Ref<plist> openText(const std::string& bytes) {
    return open(writeFile(bytes));
}

pf::Ref<plist> openBody(const std::vector<std::string>& body) {
    return openText(document(body));
}

namespace {
// Shows CR and LF as \r and \n, so line ends stay visible in a one-line description.
std::string visible(const pf::String& s) {
    std::string out;
    for (char c : s.str()) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

std::string describe(const plistDict& node) {
    std::string out = node.isArray ? "[" : "{";
    // Marks child slots already printed. The loops start at 1, so slot 0 is never read.
    std::vector<bool> listed(static_cast<std::size_t>(plistTestAccess::childSlots(node)), false);
    for (int32_t i = 0; i < node.types.Count(); ++i) {
        const pf::String key = node.types.Key(i);
        const pf::String type = node.types.ValueAt(i);
        out += visible(key) + ":" + visible(type);
        if (const pf::String* v = node.values.find(key)) out += "=" + visible(*v);
        // With duplicate keys, the first key takes every unlisted slot of that name, and later
        // ones find none.
        for (int32_t c = 1; c < plistTestAccess::childSlots(node); ++c) {
            if (plistTestAccess::childName(node, c) == key && !listed[c]) {
                listed[c] = true;
                // A null slot is still marked listed, so it is not reported as stray.
                if (plistDict* child = plistTestAccess::childAt(node, c)) out += describe(*child);
            }
        }
        out += ";";
    }
    // Slots whose name matched no key show as "stray name".
    for (int32_t c = 1; c < plistTestAccess::childSlots(node); ++c) {
        if (!listed[c]) {
            out += "stray " + visible(plistTestAccess::childName(node, c));
            if (plistDict* child = plistTestAccess::childAt(node, c)) out += describe(*child);
            out += ";";
        }
    }
    // For example, a dict holding key a, type string and value x gives "{a:string=x;}".
    return out + (node.isArray ? "]" : "}");
}

std::string written(const pf::Ref<plistDict>& node, int32_t level) {
    pf::Ref<pf::FolderItem> file = freshPath("written.txt");
    {
        pf::Ref<pf::TextOutputStream> out = pf::TextOutputStream::Create(*file);
        node->Write(out, level);
        out->Close();
    }
    return readFile(*file);
}

pf::Ref<plistDict> newNode(bool array) {
    auto node = pf::make<plistDict>();
    // make only allocates; the object is set up by the explicit constructor call, as in open.
    node->constructor();
    node->isArray = array;
    return node;
}

}  // namespace plisttest
