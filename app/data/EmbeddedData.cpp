#include "app/data/EmbeddedData.h"

namespace appdata {

namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace

const LanguageData* findLanguageData(std::string_view id) {
    for (const LanguageData& row : languageTable()) {
        if (equalIgnoringCase(row.id, id)) return &row;
    }
    return nullptr;
}

}  // namespace appdata
