/*
 * Fills a fresh temporary folder with stored results and makes it the application's data folder,
 * so a bench starts the app on known data; the text form takes results built in memory.
 */
#include "bench/BenchDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/KnownFolder.h"

std::string benchFileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened gives an empty text.
    text << in.rdbuf();
    return text.str();
}

std::string benchDataFolderWithResults(const char* prefix, const char* resultsFile) {
    return benchDataFolderWithResultsText(prefix, benchFileText(resultsFile));
}

std::string benchDataFolderWithResultsText(const char* prefix, const std::string& results) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the trailing XXXXXX in place with unique characters, so the buffer must be
    // writable.
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // If mkdtemp fails, the path used and returned is empty.
    const std::string base = mkdtemp(pattern.data()) ? pattern : std::string();
    pf::KnownFolder::setApplicationDataPath(base);
    fs::create_directories(base + "/StadixVantora");
    std::ofstream(base + "/StadixVantora/results.xml", std::ios::binary) << results;
    return base;
}
