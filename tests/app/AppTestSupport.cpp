#include "tests/app/AppTestSupport.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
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

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(path, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

unsigned mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

std::string defaultResults() {
    return pf::DecodeBase64(appdata::ResultsData);
}

std::string prefsFile(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}

}  // namespace apptest

void AppTest::SetUp() {
    base = svtest::makeTempDir("appdata");
    pf::KnownFolder::setApplicationDataPath(base);
    // The built pictures, which the program finds next to itself.
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    dialogs = pf::testsupport::ScriptedDialogs::install();
    secrets = pf::testsupport::MemorySecretStore::install();
    pf::Random::setSource({});
    AppConfig::restoreDefaults();
}

void AppTest::TearDown() {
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
    if (!app) app = std::make_unique<class App>();
    installMainWindow();
    app->Event_Open();
}

// As the program does.
void AppTest::installMainWindow() {
    ::installMainWindow(*app);
}

void AppTest::closeWindow() {
    if (auto w = pf::ImplicitInstance<class Window7>::existing()) w->Close();
}
