#pragma once

#include <optional>
#include <string>
#include <vector>

class App;
class Window7;

// Looks at the main window without a display: prepares a data folder, starts the program as its
// main does, then writes a picture of each page, a dump of every control and the texts that do
// not fit their controls ("fit.txt").
//
//   sv_window_shots --data DIR --out DIR [--size WxH] [--language ID] [--results FILE]
//                   [--match N] [--panel ID] [--grouping date|stage]
class WindowShots {
public:
    struct Options {
        std::string data;
        std::string out;
        std::optional<std::pair<int, int>> size;
        std::string language;
        std::string results;
        std::optional<int> match;
        std::string panel;
        std::optional<int> grouping;
    };

    // Reads the command line; false with `error` set when it is not usable.
    static bool parse(const std::vector<std::string>& args, Options& options, std::string& error);
    static const char* usage();

    explicit WindowShots(Options options) : options_(std::move(options)) {}

    // Before the start: the data folder (the XDG data home), the results file, the stored
    // language. False with `error` set on failure.
    bool prepare(std::string& error);
    // With the program started: the size, then pictures and the dump. False with `error` set on
    // failure.
    bool shoot(class Window7& window, std::string& error);

private:
    // An offscreen screen large enough for the size asked.
    bool useLargeScreen(std::string& error);
    bool storePreferences(std::string& error);
    bool writeControls(class Window7& window, std::string& error);
    // The texts that do not fit their controls, one a line; empty when all fit.
    bool writeFit(class Window7& window, std::string& error);

    Options options_;
};
