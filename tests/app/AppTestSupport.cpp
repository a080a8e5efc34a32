/*
 * Helpers for the application tests: setting up the program as a child process, reading files and
 * folders, building preferences property lists and rewriting them into other layouts, flattening a
 * property-list tree into comparable text, and running the Qt event loop until a condition holds.
 * AppTest's SetUp points the known folders at a fresh temporary folder and installs scripted
 * dialogs and an in-memory secret store. TearDown closes any main window before destroying the
 * App, then resets every global that SetUp or a test may have set. start() needs SetUp first; it
 * builds the App if none exists, installs the window, sends Open, and returns only after the
 * start-up disk work has finished.
 */
#include "tests/app/AppTestSupport.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppConfig.h"
#include "app/data/EmbeddedData.h"
#include "main_window/Window7.h"
#include "platform/core/Base64.h"
#include "platform/core/Date.h"
#include "platform/core/Random.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/io/KnownFolder.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/TestEnvironment.h"

namespace apptest {

void prepareProgram(QProcess& program, const std::string& root, const char* platform,
                    const std::string& display) {
    // The child starts from the runner's own environment, so PATH and the like are kept; the XDG
    // folders under `root` keep its data and settings out of the user's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(root + "/data"));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(root + "/config"));
    env.insert("QT_QPA_PLATFORM", QString::fromLatin1(platform));
    if (!display.empty()) env.insert("DISPLAY", QString::fromStdString(display));
    // No session bus, and none started for the display: no secret store to wait for.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // On a display the toolkit also talks to the system's message bus, whose library keeps a
    // buffer to the end: not the program's leak.
    const std::string suppressions = root + "/leaks.supp";
    // Rewritten on each call and named by full path, so each root carries its own suppression
    // file.
    writeFile(suppressions, "leak:libdbus-1.so\n");
    // Any LSAN_OPTIONS the runner already set are kept, joined with ':'; e.g. "detect_leaks=1"
    // becomes "detect_leaks=1:suppressions=<root>/leaks.supp".
    QString leakOptions = env.value("LSAN_OPTIONS");
    if (!leakOptions.isEmpty()) leakOptions += ':';
    env.insert("LSAN_OPTIONS",
               leakOptions + "suppressions=" + QString::fromStdString(suppressions));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
}

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    // symlink_status makes a dangling link count as existing; any error goes into `ec` and answers
    // false instead of throwing.
    return fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload a missing or unreadable folder gives an empty list. The names
    // are sorted because directory order is unspecified.
    for (const auto& e : fs::directory_iterator(path, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    // getline drops each LF, keeps a last line that has no LF, and adds no empty line after a
    // final LF.
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

unsigned mode(const std::string& path) {
    struct stat st {};
    // A failed stat answers 0, the same as a file with no permission bits; the mask drops the file
    // type and the setuid, setgid and sticky bits.
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

std::string defaultResults() {
    return pf::DecodeBase64(appdata::ResultsData);
}

std::string downloadedResults() {
    std::string text = defaultResults();
    // The comment goes before the last closing tag, so the result stays a well-formed property
    // list that differs from the default.
    text.insert(text.rfind("</plist>"), "<!-- downloaded -->\n");
    return text;
}

int32_t uiStringCount() {
    // The section's entries are texts: each a key line, up to the section's end.
    const std::string text = readFile(svtest::sourceDir() + "/app/data/languages/EN.xml");
    // The count runs from just past the section's key (section + 1 skips that key itself) to the
    // first "</dict>" after it; -1 means the file has no such section.
    const std::size_t section = text.find("<key>UIStrings</key>");
    if (section == std::string::npos) return -1;
    const std::size_t end = text.find("</dict>", section);
    int32_t count = 0;
    // With three keys before the section's "</dict>", this loop counts 3. When no "</dict>"
    // follows, `end` is npos and every later key is counted.
    for (std::size_t at = text.find("<key>", section + 1); at < end;
         at = text.find("<key>", at + 1))
        ++count;
    return count;
}

std::string prefsFile(const std::string& entries) {
    // The entries go into the top dictionary as given, so the caller supplies their indentation
    // and line ends.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

namespace {

// Each line of `text` (LF ends) changed by `change`, which answers the line and its end.
std::string eachLine(const std::string& text,
                     const std::function<std::string(const std::string&)>& change) {
    std::string out;
    std::istringstream in(text);
    // `change` gets each line without its LF and must return the line end itself; a last line with
    // no LF still passes through it.
    for (std::string line; std::getline(in, line);)
        out += change(line);
    return out;
}

// The line's leading TABs, each as `indent`.
std::string reindented(const std::string& line, const std::string& indent) {
    // Only leading TABs count, and a space stops the count; "\t\t<key>" with indent "  " gives "
    // <key>".
    std::size_t tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t')
        ++tabs;
    std::string out;
    for (std::size_t i = 0; i < tabs; ++i)
        out += indent;
    return out + line.substr(tabs);
}

}  // namespace

std::string joinLines(const std::string& text, const std::string& after, const std::string& with) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line end joins only when the output so far ends with `after`, and an empty `after`
        // matches every line end. With after "</key>" and with " ",
        // "\t<key>A</key>\n\t<string>b</string>\n" becomes "\t<key>A</key> <string>b</string>\n".
        const bool joined = text[i] == '\n' && out.size() >= after.size() &&
                            out.compare(out.size() - after.size(), after.size(), after) == 0;
        if (!joined) {
            out += text[i];
            continue;
        }
        // The TABs that indent the next line are skipped, so the joined line does not take them
        // in.
        while (i + 1 < text.size() && text[i + 1] == '\t')
            ++i;
        out += with;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> otherLayouts(const std::string& own) {
    // The flag is captured by reference. eachLine runs at once while the list is built, so the
    // flag is only used during that one call.
    bool inPlist = false;
    return {
        {"indented with four spaces",
         eachLine(own, [](const std::string& l) { return reindented(l, "    ") + "\n"; })},
        // As xmllint --format lays it out: two spaces a level, the top dictionary indented.
        {"indented as xmllint does",
         eachLine(own,
                  [&inPlist](const std::string& l) {
                      // The flag is cleared before the closing tag and set after the opening one,
                      // so neither tag is indented. A line between them gets two extra spaces:
                      // "<dict>" becomes "  <dict>" and "\t<key>" becomes "    <key>".
                      if (l.rfind("</plist>", 0) == 0) inPlist = false;
                      const std::string out = (inPlist ? "  " : "") + reindented(l, "  ") + "\n";
                      if (l.rfind("<plist", 0) == 0) inPlist = true;
                      return out;
                  })},
        {"blanks at the ends of lines",
         eachLine(own, [](const std::string& l) { return l + " \t \n"; })},
        {"each key and its value on one line, a blank between", joinLines(own, "</key>", " ")},
        {"a blank line after each line",
         eachLine(own, [](const std::string& l) { return l + "\n\n"; })},
        {"CR CR LF line ends", eachLine(own, [](const std::string& l) { return l + "\r\r\n"; })},
        {"CR LF line ends, the indentation kept",
         eachLine(own, [](const std::string& l) { return l + "\r\n"; })},
        {"all on one line, a blank between elements", joinLines(own, "", " ")},
    };
}

std::string treeText(plistDict& node) {
    // `types` holds each key's type name in order and `values` holds scalar values. Containers
    // recurse through child(key); a scalar with no stored value prints as "=". A dict {A: string
    // "b"} gives "{A:string=b;}".
    std::string out = node.isArray ? "[" : "{";
    for (int32_t i = 0; i < node.types.Count(); ++i) {
        const pf::String key = node.types.Key(i);
        const pf::String type = node.types.ValueAt(i);
        out += key.str() + ":" + type.str();
        if (type == "dict" || type == "array")
            out += treeText(*node.child(key));
        else
            out += "=" + node.values.Lookup(key, pf::String()).str();
        out += ";";
    }
    return out + (node.isArray ? "]" : "}");
}

bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    // Each pass handles events for up to 20 ms and then sleeps 1 ms so the loop does not spin.
    // done() is asked once more at the end, so a condition met on the last pass counts.
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}

bool waitForPreferencesWrite(const class App& app) {
    // The pending flag clears only after the quiet time, so the wait allows that time plus a 3 s
    // margin. The disk worker and the event pass below run even when the wait timed out.
    const bool written = waitUntil([&] { return !app.preferencesSavePending(); },
                                   AppConfig::kPreferencesSaveQuietMs + 3000);
    // The save's disk work is the disk worker's.
    pf::DiskWorker::waitForAll();
    // Delivers anything that was posted when the disk work finished.
    QCoreApplication::processEvents();
    return written;
}

}  // namespace apptest

void AppTest::SetUp() {
    // Each test gets its own application-data folder, so no files carry over between tests.
    base = svtest::makeTempDir("appdata");
    pf::KnownFolder::setApplicationDataPath(base);
    // The built pictures, which the program finds next to itself.
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    // Kept as members so tests can script answers and inspect stored secrets; TearDown uninstalls
    // both.
    dialogs = pf::testsupport::ScriptedDialogs::install();
    secrets = pf::testsupport::MemorySecretStore::install();
    pf::Random::setSource({});
    AppConfig::restoreDefaults();
}

void AppTest::TearDown() {
    // The window is closed while the App still exists, because closing it makes the App save and
    // clean up.
    if (pf::ImplicitInstance<class Window7>::existing()) closeWindow();
    app.reset();
    pf::KnownFolder::setApplicationDataPath("");
    pf::KnownFolder::setResourcesPath("");
    pf::DialogPresenter::install(nullptr);
    pf::SecretStore::install(nullptr);
    pf::Random::setSource({});
    pf::Date::setZone({});
    AppConfig::restoreDefaults();
}

void AppTest::start() {
    // An App that the test already built is kept, for example one prepared through AppProbe.
    if (!app) app = std::make_unique<class App>();
    installMainWindow();
    app->Event_Open();
    AppProbe::finishStartFiles(*app);
}

// As the program does.
void AppTest::installMainWindow() {
    ::installMainWindow(*app);
}

bool AppTest::runSeesAWindow(int& status) {
    // A new App is always made here, replacing any existing one.
    app = std::make_unique<class App>();
    installMainWindow();
    bool windowSeen = false;
    QTimer guard;
    guard.setSingleShot(true);
    // windowSeen is set only when the guard fires. If the loop ends by itself first, the timer
    // never fires and the answer stays false.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        windowSeen = !pf::ImplicitInstance<class Window7>::existing().isNil();
        app->quit(9);
    });
    guard.start(5000);
    status = app->run();
    return windowSeen;
}

void AppTest::closeWindow() {
    // Does nothing when no main window exists, so TearDown can call it after a test has already
    // closed the window.
    if (auto w = pf::ImplicitInstance<class Window7>::existing()) w->Close();
}
