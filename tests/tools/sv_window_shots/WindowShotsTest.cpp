/*
 * Tests the sv_window_shots tool in two ways: its option parser WindowShots::parse is called
 * directly, and the built binary at SV_WINDOW_SHOTS is run as a child process. runTool spawns the
 * binary with posix_spawn, sends the child's standard error to a file, waits for it and returns
 * its exit status. The run test checks that every page PNG was written, counts the entries in
 * controls.json against Window7::controlDesigns(), and looks for exact control entries. The
 * failure test checks the message and the exit status.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main_window/Window7.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sv_window_shots/WindowShots.h"

// Passed to posix_spawn so that the tool inherits this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Arguments, whether parse should succeed, and the exact error it should set ("" on success).
struct ParseCase {
    std::vector<std::string> args;
    bool ok;
    std::string error;
};

TEST(WindowShots, CommandLines) {
    const ParseCase cases[] = {
        {{"--data", "d", "--out", "o"}, true, ""},
        {{"--data", "d", "--out", "o", "--size", "1400x1000", "--language", "AR", "--results",
          "r.xml", "--match", "30", "--panel", "events", "--grouping", "stage"},
         true,
         ""},
        {{"--out", "o"}, false, "--data and --out are required"},
        {{"--data", "d", "--out"}, false, "missing value after --out"},
        {{"--data", "d", "--out", "o", "--size", "1400"},
         false,
         "--size wants WIDTHxHEIGHT, got \"1400\""},
        {{"--data", "d", "--out", "o", "--size", "0x560"},
         false,
         "--size wants WIDTHxHEIGHT, got \"0x560\""},
        {{"--data", "d", "--out", "o", "--match", "-1"},
         false,
         "--match wants a match index, got \"-1\""},
        {{"--data", "d", "--out", "o", "--grouping", "team"},
         false,
         "--grouping wants date or stage, got \"team\""},
        {{"--data", "d", "--out", "o", "--colour", "red"}, false, "unknown option --colour"},
    };
    // Fresh options and error for each case; on success the error must stay empty.
    for (const ParseCase& c : cases) {
        WindowShots::Options options;
        std::string error;
        // The argument count in the message tells failing cases apart.
        EXPECT_EQ(WindowShots::parse(c.args, options, error), c.ok) << c.args.size();
        EXPECT_EQ(error, c.error);
    }
    WindowShots::Options options;
    std::string error;
    // Checks the parsed values, not only the result.
    ASSERT_TRUE(WindowShots::parse({"--data", "d", "--out", "o", "--size", "1400x1000", "--match",
                                    "30", "--grouping", "stage"},
                                   options, error));
    EXPECT_EQ(options.size, std::make_pair(1400, 1000));
    EXPECT_EQ(options.match, 30);
    // "stage" is stored as 1.
    EXPECT_EQ(options.grouping, 1);
}

// Runs the tool; its exit status, its standard error in `errors`.
int runTool(const std::vector<std::string>& args, std::string& errors) {
    // A fresh temporary folder for each run, so a previous run's output is never read.
    const std::string errorFile = svtest::makeTempDir("shots-stderr") + "/stderr";
    // argv[0] is the tool's path, which is also the path spawned.
    std::vector<std::string> all = {SV_WINDOW_SHOTS};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // data() gives the non-const char* that argv needs; `all` must outlive the spawn.
    for (auto& a : all)
        argv.push_back(a.data());
    // argv must end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptor 2 is opened onto the file and truncated, so `errors` holds only
    // this run's output.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn nothing is waited for and `errors` is left as it was.
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    errors = svtest::readFile(errorFile);
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowShots, WritesEveryPageAndTheControlsOfAFirstStart) {
    const std::string root = svtest::makeTempDir("shots");
    std::string errors;
    ASSERT_EQ(runTool({"--data", root + "/data", "--out", root + "/out", "--size", "1000x700",
                       "--language", "CHS"},
                      errors),
              0)
        << errors;
    for (const char* page : {"matchdetail", "calendar", "groups", "stage2", "options"})
        EXPECT_GT(fs::file_size(root + "/out/" + page + ".png"), 1000u) << page;
    const std::string json = svtest::readFile(root + "/out/controls.json");
    std::size_t objects = 0;
    // Every control object carries one "name": key, so counting that key counts the objects.
    for (std::size_t at = json.find("\"name\": "); at != std::string::npos;
         at = json.find("\"name\": ", at + 1))
        ++objects;
    EXPECT_EQ(objects, Window7::controlDesigns().size());
    // Window coordinates at 1000 x 700: locked right and bottom, 12 and 22 outside; the caption
    // in the language of the start.
    EXPECT_NE(json.find("{\"name\": \"Option_ResetAllDataButton\", \"class\": \"QRV_UI_Button\", "
                        "\"page\": 0, \"x\": 1012, \"y\": 722, \"width\": 246, \"height\": 26, "
                        "\"visible\": true, \"enabled\": true, \"caption\": \"重置所有数据...\"}"),
              std::string::npos);
    // A control on page 1 that is hidden at the start.
    EXPECT_NE(json.find("{\"name\": \"Button_First11112\", \"class\": \"QRV_UI_Button\", \"page\": "
                        "1, \"x\": 1, \"y\": 201, \"width\": 26, \"height\": 26, \"visible\": "
                        "false"),
              std::string::npos);
    // The language was stored before the start.
    EXPECT_NE(svtest::readFile(root + "/data/StadixVantora/prefs.xml").find("<string>CHS</string>"),
              std::string::npos);
}

TEST(WindowShots, AFailureEndsWithAMessageAndANonZeroStatus) {
    const std::string root = svtest::makeTempDir("shots");
    std::string errors;
    // A missing results file ends the run with status 1 and a message naming the tool.
    EXPECT_EQ(runTool({"--data", root + "/data", "--out", root + "/out", "--results",
                       root + "/missing.xml"},
                      errors),
              1);
    EXPECT_NE(errors.find("sv_window_shots: cannot copy the results file"), std::string::npos)
        << errors;
    // `errors` is overwritten by the second run before it is searched.
    EXPECT_NE(runTool({"--out", root + "/out"}, errors), 0);
    EXPECT_NE(errors.find("--data and --out are required"), std::string::npos) << errors;
}

}  // namespace
