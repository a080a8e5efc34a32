#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "platform/core/String.h"
#include "platform/io/DiskWorker.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/support/ScriptedDialogs.h"

class QProcess;

// What the tests reach inside the application object.
struct AppProbe {
    static void setStartValues(class App& app) { app.setStartValues(); }
    static void prepareDataFolder(class App& app) { app.prepareDataFolder(); }
    static void loadData(class App& app) { app.loadData(); }
    static void loadMatchesData(class App& app) { app.loadMatchesData(); }
    static void loadResultsData(class App& app) { app.loadResultsData(); }
    // The disk work the program leaves until after the first paint, done and waited for.
    static void finishStartFiles(class App& app) {
        app.finishStartFiles();
        pf::DiskWorker::waitForAll();
    }
    static std::vector<std::string> rewriteResultsLine(const std::string& line) {
        return App::rewriteResultsLines({line});
    }
    static std::vector<std::string> rewriteResultsLines(const std::vector<std::string>& lines) {
        return App::rewriteResultsLines(lines);
    }
};

// Files and folders of a test.
#include "tests/support/TestEnvironment.h"

namespace apptest {

// Sets `program` up to run the program itself on data and settings folders under `root`, on the
// platform given (DISPLAY too for "xcb"), with no session bus (no secret store to wait for) and
// its output passed on.
void prepareProgram(QProcess& program, const std::string& root, const char* platform,
                    const std::string& display = {});

using svtest::readFile;
using svtest::writeFile;
bool exists(const std::string& path);
// Names in the folder, sorted.
std::vector<std::string> listFolder(const std::string& path);
// Lines of a file split at LF (the last one kept when it has no end).
std::vector<std::string> readLines(const std::string& path);
// Permission bits (0777 mask).
unsigned mode(const std::string& path);
// The embedded default results, decoded.
std::string defaultResults();
// The same with a comment "<!-- downloaded -->" in the document, before its end.
std::string downloadedResults();
// The texts a language holds: as many as the readable English language file has under UIStrings.
int32_t uiStringCount();
// A preferences file holding the given entries (key and value lines).
std::string prefsFile(const std::string& entries);
// The text with each line end that follows `after` (any line end when empty), and the TABs after
// it, replaced by `with`.
std::string joinLines(const std::string& text, const std::string& after, const std::string& with);
// The same property list in layouts that other writers and hand edits give, by name, made from
// a file in the writer's own form (TAB indentation, LF line ends, no value over lines).
std::vector<std::pair<std::string, std::string>> otherLayouts(const std::string& own);
// Every entry of a tree as "key:type=value;", containers in brackets, for comparing trees.
std::string treeText(plistDict& node);
// Runs the event loop until `done` holds or `ms` have passed; answers done().
bool waitUntil(const std::function<bool()>& done, int ms = 3000);
// Runs the event loop until the preferences' write that a change asked for is done (it comes a
// quiet time after the last change), then once more; false when none came within a margin.
bool waitForPreferencesWrite(const class App& app);

}  // namespace apptest

// A fresh application-data folder, scripted message boxes and a secret store in memory for each
// test; the application object is made by the test (start() runs its Open event).
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the application object (unless made) and runs its Open event; then does the disk work
    // the program does after the window's first paint.
    void start();
    // Installs the main window as the program does.
    void installMainWindow();
    // Closes the main window as the user does: the application saves and cleans up.
    void closeWindow();
    // Makes the application object and runs its event loop, which is ended after 5 s (status 9)
    // if it does not end by itself; whether a main window was open when the loop ended or was
    // ended. `status` gets the loop's exit status.
    bool runSeesAWindow(int& status);

    // The user's application-data folder and the data folder in it.
    std::string base;
    std::string dataDir() const { return base + "/StadixVantora"; }
    std::string file(const std::string& name) const { return dataDir() + "/" + name; }

    std::unique_ptr<class App> app;
    std::shared_ptr<pf::testsupport::ScriptedDialogs> dialogs;
    std::shared_ptr<pf::testsupport::MemorySecretStore> secrets;
};
