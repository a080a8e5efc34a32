/*
 * Pins a repeatable process environment for tests and offers helpers built on it. pinEnvironment
 * makes one temporary root holding the XDG folders, removed at exit, and fixes locale, time zone,
 * the Qt platform, fonts and the module folder. makeTempDir creates folders beneath that root, so
 * it belongs after pinEnvironment. ranInFreshProcess reruns the current test in a child of this
 * same program, and the file helpers read and write raw bytes.
 */
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <QProcess>
#include <QString>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/io/PlatformModule.h"

namespace svtest {
namespace fs = std::filesystem;

namespace {
// Empty until mkdtemp has succeeded; it also marks whether pinning has already been done.
std::string g_root;

// How long a test run in a fresh process may take.
constexpr int kFreshProcessLimitMs = 120000;

void removeRoot() {
    std::error_code ec;
    if (!g_root.empty()) fs::remove_all(g_root, ec);
}
}  // namespace

void pinEnvironment() {
    // A second call does nothing once a root exists.
    if (!g_root.empty()) return;
    std::string pattern = (fs::temp_directory_path() / "sv-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern's writable buffer is passed.
    if (char* made = mkdtemp(pattern.data())) g_root = made;
    std::atexit(removeRoot);

    const auto sub = [](const char* name) {
        fs::path p = fs::path(g_root) / name;
        fs::create_directories(p);
        // owner_all leaves access to the owner only, which the XDG base directory rules require of
        // XDG_RUNTIME_DIR.
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    };
    setenv("XDG_DATA_HOME", sub("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", sub("config").c_str(), 1);
    setenv("XDG_CACHE_HOME", sub("cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", sub("runtime").c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    // tzset makes the C library reread TZ after setenv.
    tzset();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "1", 1);
    setenv("FONTCONFIG_FILE", SV_FONTS_CONF, 1);
    // The proxy variables are removed so that a proxy set in the outer environment does not reach
    // the tests' network code.
    unsetenv("http_proxy");
    unsetenv("https_proxy");
    unsetenv("HTTP_PROXY");
    unsetenv("HTTPS_PROXY");
    unsetenv("all_proxy");
    unsetenv("ALL_PROXY");
    pf::PlatformModule::setFolder(SV_MODULES_DIR);
}

const std::string& scratchRoot() {
    return g_root;
}

std::string makeTempDir(const std::string& hint) {
    // The counter is atomic and only ever increases, so names such as "tmp-1" and "tmp-2" do not
    // repeat within the process.
    static std::atomic<int> counter{0};
    fs::path p = fs::path(g_root) / (hint + "-" + std::to_string(++counter));
    fs::create_directories(p);
    return p.string();
}

std::string sourceDir() {
    // SV_SOURCE_DIR in the environment takes precedence over the compiled-in fallback.
    const char* s = getenv("SV_SOURCE_DIR");
    return s ? s : SV_SOURCE_DIR_FALLBACK;
}

bool ranInFreshProcess() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    const testing::TestInfo* test = unit.current_test_info();
    // With no current test, or only one test to run, the answer is false and the test goes on
    // here. The child runs under a filter naming one test, so it takes this path.
    if (!test || unit.test_to_run_count() <= 1) return false;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        ADD_FAILURE() << "no path to this program: " << ec.message();
        // Answers true after reporting the failure, so the caller skips the test body.
        return true;
    }
    QProcess child;
    child.setProgram(QString::fromStdString(self.string()));
    child.setArguments({QString::fromStdString(std::string("--gtest_filter=") +
                                               test->test_suite_name() + "." + test->name())});
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    // On timeout the child is killed and then waited for, so it ends before its output is read.
    const bool ended = child.waitForFinished(kFreshProcessLimitMs);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const std::string output = child.readAll().toStdString();
    // A timeout, a crash or a non-zero exit reports the child's merged output as a failure of this
    // test.
    if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        ADD_FAILURE() << "in a fresh process (" << (ended ? "ended" : "stopped at its limit")
                      << "):\n"
                      << output;
    return true;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string utf16WithMark(const std::string& utf8, bool littleEndian) {
    // Each UTF-16 unit is split into a low and a high byte, written in the order the endianness
    // calls for; "A" little-endian gives FF FE 41 00.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : QString::fromStdString(utf8).toStdU16String()) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

}  // namespace svtest
