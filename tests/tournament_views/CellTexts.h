#pragma once

#include <string>
#include <vector>

#include "platform/core/String.h"

// The texts of one language file of the application's data, for drawing the cells with real
// texts: team names, venues, stage names and interface texts.
class CellTexts {
public:
    // "EN", "AR", "CHS", ...
    explicit CellTexts(const std::string& language);
    // The 27 language codes of the data folder, sorted.
    static std::vector<std::string> languages();

    pf::String team(const char* code) const;
    pf::String city(const char* location) const;
    pf::String stadium(const char* location) const;
    pf::String stage(const char* id) const;
    pf::String ui(const char* key) const;
    // Every team name, city and stadium of the language; the teams' codes in the same order.
    std::vector<pf::String> teams() const;
    std::vector<pf::String> teamCodes() const;
    std::vector<pf::String> cities() const;
    std::vector<pf::String> stadiums() const;

private:
    pf::String value(const char* dict, const char* key) const;
    std::vector<pf::String> values(const char* dict, const char* field) const;
    std::vector<pf::String> keys(const char* dict) const;
    std::string path_;
};
