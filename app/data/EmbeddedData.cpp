/*
 * Finds a language's row by a linear scan of the table, returning the first match.
 */
#include "app/data/EmbeddedData.h"

#include "platform/core/String.h"

namespace appdata {

const LanguageData* findLanguageData(std::string_view id) {
    for (const LanguageData& row : languageTable()) {
        if (pf::equalsAsciiNoCase(row.id, id)) return &row;
    }
    return nullptr;
}

}  // namespace appdata
