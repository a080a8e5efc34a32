/*
 * Reads one language's XML property list from the source tree's languages folder and hands out its
 * team, venue, stage and interface texts. No state is kept but the file path: every accessor
 * parses the file again through rootOf. The list readers, values and keys, walk one dictionary
 * with its cursor in the same way, so teams() and teamCodes() come out in matching order.
 * languages() lists the codes by the stems of the folder's .xml files.
 */
#include "tests/tournament_views/CellTexts.h"

#include <algorithm>
#include <filesystem>

#include "platform/io/FolderItem.h"
#include "plist/plist.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::string folder() {
    return svtest::sourceDir() + "/app/data/languages";
}

pf::Ref<plistDict> rootOf(const std::string& path) {
    auto doc = pf::make<plist>();
    doc->constructor(pf::FolderItem::fromPath(path));
    return doc->root();
}

}  // namespace

// The file is not opened here; a wrong code only shows when an accessor first parses the path.
CellTexts::CellTexts(const std::string& language) : path_(folder() + "/" + language + ".xml") {}

std::vector<std::string> CellTexts::languages() {
    std::vector<std::string> codes;
    // directory_iterator gives no set order, hence the sort below.
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        if (entry.path().extension() == ".xml") codes.push_back(entry.path().stem().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

pf::String CellTexts::value(const char* dict, const char* key) const {
    // A key missing from the dictionary gives the default, an empty string.
    return rootOf(path_)->child(dict)->GetString(key, "");
}

std::vector<pf::String> CellTexts::values(const char* dict, const char* field) const {
    std::vector<pf::String> out;
    pf::Ref<plistDict> node = rootOf(path_)->child(dict);
    // The cursor is reset before walking, and the loop runs count() times, reading the current key
    // before each MoveNext.
    node->MoveFirst();
    for (int32_t i = 0; i < node->count(); ++i) {
        const pf::String key = node->CurrentKey();
        // With no field, the dictionary maps keys straight to strings, as Teams does; with a
        // field, each entry is itself a dictionary and the field names the string taken from it,
        // as City or Stadium in Locations.
        out.push_back(field ? node->child(key)->GetString(field, "") : node->GetString(key, ""));
        node->MoveNext();
    }
    return out;
}

std::vector<pf::String> CellTexts::keys(const char* dict) const {
    std::vector<pf::String> out;
    pf::Ref<plistDict> node = rootOf(path_)->child(dict);
    node->MoveFirst();
    for (int32_t i = 0; i < node->count(); ++i) {
        // Same walk as values(), so each code lines up with the name read at the same index.
        out.push_back(node->CurrentKey());
        node->MoveNext();
    }
    return out;
}

pf::String CellTexts::team(const char* code) const {
    return value("Teams", code);
}
pf::String CellTexts::city(const char* location) const {
    return rootOf(path_)->child("Locations")->child(location)->GetString("City", "");
}
pf::String CellTexts::stadium(const char* location) const {
    return rootOf(path_)->child("Locations")->child(location)->GetString("Stadium", "");
}
pf::String CellTexts::stage(const char* id) const {
    return value("Stages", id);
}
pf::String CellTexts::ui(const char* key) const {
    return value("UIStrings", key);
}
std::vector<pf::String> CellTexts::teams() const {
    return values("Teams", nullptr);
}
std::vector<pf::String> CellTexts::teamCodes() const {
    return keys("Teams");
}
std::vector<pf::String> CellTexts::cities() const {
    return values("Locations", "City");
}
std::vector<pf::String> CellTexts::stadiums() const {
    return values("Locations", "Stadium");
}
