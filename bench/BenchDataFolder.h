#pragma once

#include <string>

// The whole text of a file.
std::string benchFileText(const char* path);

// A fresh data folder, named from `prefix` under the temporary folder, made the application's,
// with `resultsFile` copied in as its stored results; its path.
std::string benchDataFolderWithResults(const char* prefix, const char* resultsFile);
// The same with the stored results given as their text.
std::string benchDataFolderWithResultsText(const char* prefix, const std::string& results);
