#pragma once

#include <span>
#include <string_view>

// The property lists compiled into the program, each as one Base64 text in one piece (standard
// alphabet, no line breaks, no commas). To use one: replace every "," by a CR (there are none),
// decode the Base64 into bytes and write them unchanged to the data folder.
namespace appdata {

// The tournament data: Groups, Matches, TeamsPlayers.
extern const std::string_view MatchesData;

// The default results file: TeamsStage2, Standing, Globals, MatchesResults.
extern const std::string_view ResultsData;

// One row of the language table.
struct LanguageData {
    std::string_view id;           // the table key, such as "EN" or "DL"
    std::string_view name;         // NAME: the language's name in itself
    std::string_view englishName;  // ENGLISH_NAME: its name in English
    std::string_view data;         // DATA: the language file as Base64 text
};

// The 27 languages, "EN" first, in the order in which the table is filled.
std::span<const LanguageData> languageTable();

// The row of a language identifier, letter case ignored; nullptr when the table has none.
const LanguageData* findLanguageData(std::string_view id);

}  // namespace appdata
