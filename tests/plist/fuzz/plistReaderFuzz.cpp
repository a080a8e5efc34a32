// Feeds arbitrary bytes to the property-list reader: once as the body of a root node read from
// memory, once as a whole file opened as a document, and once more with its layout normalised. The
// tree is then walked with every getter, written out and read back. Binary property lists are left
// out: they go to the external converter, which is not ours to fuzz.
#include <stdlib.h>
#include <strings.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/core/Date.h"
#include "platform/io/FolderItem.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"
#include "plist/plist.h"
#include "plist/plistDict.h"

namespace {

const std::string& workFolder() {
    static const std::string folder = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/plist-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        return std::string(made ? made : base);
    }();
    return folder;
}

void walk(plistDict& node, int depth) {
    node.MoveFirst();
    while (!node.eof) {
        const pf::String key = node.CurrentKey();
        const pf::String type = node.GetType(key);
        if (type == "dict" || type == "array") {
            if (depth < 300) walk(*node.child(key), depth + 1);
        } else {
            (void)node.GetString(key);
            (void)node.GetData(key);
            (void)node.GetInteger(key);
            (void)node.GetDouble(key);
            (void)node.GetBoolean(key);
            (void)node.GetDate(key);
        }
        node.MoveNext();
    }
    (void)node.index(0);
    node.AppendString("appended");
}

void writeAndReadBack(const pf::Ref<plistDict>& root, const pf::Ref<pf::FolderItem>& file) {
    {
        auto out = pf::TextOutputStream::Create(*file);
        if (!out) return;
        for (const auto& line : plist::defaultHeaders())
            out->WriteLine(line);
        root->Write(out, 1);
        out->WriteLine("</dict>");
        out->WriteLine("</plist>");
        out->Close();
    }
    auto again = pf::make<plist>();
    again->constructor(file);
    walk(*again->root(), 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() >= 6 && strncasecmp(bytes.c_str(), "bplist", 6) == 0) return 0;

    // The body of a root node, from memory.
    {
        auto doc = pf::make<plist>();
        auto root = pf::make<plistDict>();
        root->constructor();
        root->Load(pf::TextInputStream::FromBytes(bytes), "root", false, nullptr, doc.get(), true);
        walk(*root, 0);
    }

    // A whole file, opened as a document.
    auto file = pf::FolderItem::fromPath(pf::String(workFolder() + "/input.plist"));
    std::ofstream(file->AbsolutePath().str(), std::ios::binary | std::ios::trunc) << bytes;
    auto doc = pf::make<plist>();
    doc->constructor(file);
    auto root = doc->root();
    walk(*root, 0);
    writeAndReadBack(root, pf::FolderItem::fromPath(pf::String(workFolder() + "/output.plist")));

    auto tidied = pf::make<plist>();
    tidied->normaliseLayout = true;
    tidied->constructor(file);
    walk(*tidied->root(), 0);
    return 0;
}
