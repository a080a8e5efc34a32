#include "bench/BenchDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/KnownFolder.h"

std::string benchDataFolderWithResults(const char* prefix, const char* resultsFile) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    const std::string base = mkdtemp(pattern.data()) ? pattern : std::string();
    pf::KnownFolder::setApplicationDataPath(base);
    fs::create_directories(base + "/StadixVantora");
    std::ifstream in(resultsFile);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream(base + "/StadixVantora/results.xml") << text.str();
    return base;
}
