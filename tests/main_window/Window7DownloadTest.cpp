// The results download on the window's side: step by step on a scripted transport, then on the
// real socket from a loopback mirror, direct and through squid.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/io/DiskSync.h"
#include "platform/io/FileFaults.h"
#include "tests/app/AppTestSupport.h"
#include "tests/main_window/ClickProbe.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/net/EventLoop.h"
#include "tests/support/net/FakeHttpTransport.h"
#include "tests/support/net/LocalHttpServer.h"
#include "tests/support/net/LocalProxy.h"
#include "tests/support/net/SquidProxy.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/MatchRowCell.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"

extern char** environ;

namespace {

const std::string kFullResults = std::string(SV_WINDOW_FIXTURES_DIR) + "/FullResults.xml";

// The real window with its update button; a subclass readies the network before the start.
class UpdateButtonTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        beforeStart();
        start();
        window = Window7();
        button = window->ToolbarButton_UpdateResults();
        stored = svtest::readFile(file("results.xml"));
        // The steps are told apart by their pictures.
        ASSERT_TRUE(button_update() && icon_16_black_gear() && icon_16_black_globe() &&
                    icon_16_black_info());
    }
    virtual void beforeStart() {}

    // A click on the button, as the user makes it.
    void press() { svtest::click(*button); }
    // The button shows this icon and caption, once the disk work asked for so far is through (a
    // download's results go onto the disk on the disk worker, and show when they are there).
    void expectStep(const pf::Ref<pf::Picture>& icon, const std::string& caption) {
        pf::DiskWorker::waitForAll();
        EXPECT_TRUE(button->icon == icon) << "caption " << button->caption().str();
        EXPECT_EQ(button->caption().str(), caption);
    }
    // No download file is left over.
    void expectNoDownload() {
        pf::DiskWorker::waitForAll();
        EXPECT_FALSE(apptest::exists(file("Results_01.plist")));
        EXPECT_FALSE(apptest::exists(file("Results_01.plist.temp")));
    }
    void expectFailed() {
        expectStep(icon_16_black_info(), "Error!");
        EXPECT_EQ(svtest::readFile(file("results.xml")), stored);
        expectNoDownload();
    }
    bool ended() { return button->icon == icon_16_black_info() || button->icon == button_update(); }

    pf::Ref<class Window7> window;
    pf::Ref<QRV_UI_ToolbarButton> button;
    std::string stored;
};

// On a scripted transport.
class Download : public UpdateButtonTest {
protected:
    void beforeStart() override {
        pf::HTTPSocket::setTransportFactory([this] {
            auto t = std::make_unique<svtest::FakeHttpTransport>();
            transport = t.get();
            return t;
        });
        // Counts the mirror draws: one per press.
        pf::Random::setSource([this] {
            ++draws;
            return 0.5;
        });
    }
    void SetUp() override {
        UpdateButtonTest::SetUp();
        ASSERT_TRUE(transport);
    }
    void TearDown() override {
        UpdateButtonTest::TearDown();
        pf::HTTPSocket::setTransportFactory({});
    }

    // From the Starting step, the whole results file arrives with status 200.
    void expectWholeDownloadFromStarting() {
        expectStep(icon_16_black_gear(), "...");
        ASSERT_TRUE(transport->connect());
        ASSERT_TRUE(transport->data(svtest::readFile(kFullResults), 0));
        ASSERT_TRUE(transport->finish(200));
        expectStep(button_update(), "");
        EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
    }

    // A press, then the whole body with status 200, on a disk that is full at the file `fullAt`
    // (or at a fresh file beside it; none when empty), until the disk worker has written it.
    void downloadOnAFullDisk(const std::string& body, const std::string& fullAt) {
        pf::FileFaults::setHook([&](pf::FileFaults::Operation op, const pf::String& path) {
            return op == pf::FileFaults::Operation::Write && !fullAt.empty() &&
                           (path.str() == fullAt || path.str().starts_with(fullAt + "."))
                       ? ENOSPC
                       : 0;
        });
        press();
        EXPECT_TRUE(transport->connect());
        transport->data(body, static_cast<int64_t>(body.size()));
        transport->finish(200);
        pf::DiskWorker::waitForAll();
        pf::FileFaults::setHook({});
    }

    svtest::FakeHttpTransport* transport = nullptr;
    int draws = 0;
};

TEST_F(Download, EachStepOnTheButtonThenTheNewResults) {
    expectStep(button_update(), "");
    EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "");

    press();
    EXPECT_EQ(draws, 1);
    ASSERT_EQ(transport->started().size(), 1u);
    EXPECT_EQ(transport->started()[0].url,
              "https://mirror2.stadixvantora.example/vantora/desktop/live/Results_01.plist");
    EXPECT_EQ(transport->started()[0].proxyHost, "");
    expectStep(icon_16_black_gear(), "...");

    ASSERT_TRUE(transport->connect());
    expectStep(icon_16_black_globe(), "0%");

    const std::string body = svtest::readFile(kFullResults);
    const auto total = static_cast<int64_t>(body.size());
    ASSERT_TRUE(transport->data(body.substr(0, 1), total));
    // One byte of a long body already shows 1%.
    expectStep(icon_16_black_globe(), "1%");
    ASSERT_TRUE(transport->data(body.substr(1, total / 2 - 1), total));
    expectStep(icon_16_black_globe(), "50%");
    ASSERT_TRUE(transport->data(body.substr(total / 2, total - 1 - total / 2), total));
    expectStep(icon_16_black_globe(), "100%");
    ASSERT_TRUE(transport->data(body.substr(total - 1), total));
    expectStep(icon_16_black_globe(), "100%");

    ASSERT_TRUE(transport->finish(200));
    expectStep(button_update(), "");
    EXPECT_EQ(app->stringResultsOfMatch(0, 1, false), "0");
    EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
    EXPECT_NE(svtest::readFile(file("results.xml")), stored);
    expectNoDownload();
}

struct EndCase {
    const char* name;
    // The transport's end: an HTTP status, or an error when 0.
    int status;
    const char* body;
};

TEST_F(Download, EveryOtherEndFailsAndKeepsTheStoredResults) {
    const EndCase cases[] = {
        {"not found", 404, "<html>gone</html>"},
        {"not modified", 304, ""},
        {"partial", 206, "<?xml version=\"1.0\"?>"},
        {"redirect", 302, ""},
        {"web page", 200, "<html><body>Maintenance</body></html>"},
        {"connection lost", 0, "<?xml version=\"1.0\"?><plist"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        press();
        ASSERT_TRUE(transport->connect());
        const std::string body = c.body;
        if (!body.empty()) {
            ASSERT_TRUE(transport->data(body, 0));
        }
        // No length announced: no progress shown.
        expectStep(icon_16_black_globe(), "0%");
        if (c.status)
            ASSERT_TRUE(transport->finish(c.status));
        else
            ASSERT_TRUE(transport->fail(pf::HttpError::ConnectionLost));
        expectFailed();
    }
}

TEST_F(Download, AWholeResultsFileUnderAnotherStatusFails) {
    const std::string body = svtest::readFile(kFullResults);
    const auto total = static_cast<int64_t>(body.size());
    for (const int status : {206, 404, 500}) {
        SCOPED_TRACE(status);
        press();
        ASSERT_TRUE(transport->connect());
        ASSERT_TRUE(transport->data(body, total));
        ASSERT_TRUE(transport->finish(status));
        expectFailed();
        EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "");
    }
}

// A results file in UTF-16 is read as such; one in an encoding the program does not read fails,
// and a message says why.
TEST_F(Download, AResultsFileInAnotherEncoding) {
    press();
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data(svtest::utf16WithMark(svtest::readFile(kFullResults), true), 0));
    ASSERT_TRUE(transport->finish(200));
    expectStep(button_update(), "");
    EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
    EXPECT_TRUE(dialogs->messages().empty());

    stored = svtest::readFile(file("results.xml"));
    std::string body = svtest::readFile(kFullResults);
    body.replace(body.find("UTF-8"), 5, "Shift_JIS");
    press();
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data(body, 0));
    ASSERT_TRUE(transport->finish(200));
    expectFailed();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Unable to use the downloaded results (they are in the encoding Shift_JIS, which "
              "the program does not read)");
}

// A download that cannot be written, as it arrives or as it is rewritten in place of the
// results (past a file-size limit, on a full disk), fails, and a message says why.
TEST_F(Download, ADownloadThatCannotBeWrittenSaysWhy) {
    const struct {
        const char* name;
        bool fileSizeLimit;
        // The full disk's file: the download or its rewriting.
        const char* fullAt;
        const char* reason;
    } cases[] = {
        {"file-size limit", true, "", "File too large"},
        {"full disk", false, "Results_01.plist", "No space left on device"},
        {"full disk at the rewriting", false, "Results_01.plist.temp", "No space left on device"},
    };
    const std::string body = svtest::readFile(kFullResults);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->clear();
        std::optional<svtest::FileSizeLimit> limit;
        if (c.fileSizeLimit) {
            limit.emplace(1024);  // the results are larger
            ASSERT_TRUE(limit->active());
        }
        downloadOnAFullDisk(body, c.fileSizeLimit ? std::string() : file(c.fullAt));
        limit.reset();
        expectFailed();
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].str(),
                  "Unable to save the downloaded results in the file " + file("results.xml") +
                      " (" + c.reason + ")");
    }
    // The next download that can be written goes through, and says nothing.
    dialogs->clear();
    press();
    expectWholeDownloadFromStarting();
    EXPECT_TRUE(dialogs->messages().empty());
}

// A refused download as the tests below make it.
enum class Refusal { FullDiskAtTheDownload, FullDiskAtTheRewriting, EncodingNotRead, NotWhole };

// What a refusal's message says around the file and the reason (the system's text, or the
// encoding's name): `beforeFile` + file + `beforeReason` + reason + `end`. A message that names
// no file has no `beforeFile`.
struct RefusalText {
    const char* beforeFile;
    const char* beforeReason;
    const char* end;
};

class DownloadInLanguage : public Download {
protected:
    // Presses the button and ends the download refused that way; the message shown.
    std::vector<pf::String> refuse(Refusal refusal) {
        dialogs->clear();
        std::string body = svtest::readFile(kFullResults);
        std::string fullAt;
        switch (refusal) {
            case Refusal::FullDiskAtTheDownload:
                fullAt = file("Results_01.plist");
                break;
            case Refusal::FullDiskAtTheRewriting:
                fullAt = file("Results_01.plist.temp");
                break;
            case Refusal::EncodingNotRead:
                body.replace(body.find("UTF-8"), 5, "Shift_JIS");
                break;
            case Refusal::NotWhole:
                body = svtest::utf16WithMark(body, true) + "x";
                break;
        }
        downloadOnAFullDisk(body, fullAt);
        EXPECT_EQ(svtest::readFile(file("results.xml")), stored);
        expectNoDownload();
        return dialogs->messages();
    }
    std::string expected(const RefusalText& text, const std::string& reason) {
        return text.beforeFile
                   ? text.beforeFile + file("results.xml") + text.beforeReason + reason + text.end
                   : text.beforeReason + reason + text.end;
    }
};

// A download refused while the window reads in German or Arabic says why in that language, with
// the file and the system's reason, or the encoding, in their places.
TEST_F(DownloadInLanguage, ARefusalSaysWhyInTheWindowsLanguage) {
    const struct {
        const char* language;
        Refusal refusal;
        RefusalText text;
        const char* reason;
        const char* failed;
    } cases[] = {
        {"DE",
         Refusal::FullDiskAtTheDownload,
         {"Die heruntergeladenen Ergebnisse können nicht in der Datei ", " gespeichert werden (",
          ")"},
         "No space left on device",
         "Fehler!"},
        {"DE",
         Refusal::FullDiskAtTheRewriting,
         {"Die heruntergeladenen Ergebnisse können nicht in der Datei ", " gespeichert werden (",
          ")"},
         "No space left on device",
         "Fehler!"},
        {"DE",
         Refusal::EncodingNotRead,
         {nullptr,
          "Die heruntergeladenen Ergebnisse können nicht verwendet werden (sie liegen in der "
          "Zeichenkodierung ",
          " vor, die das Programm nicht lesen kann)"},
         "Shift_JIS",
         "Fehler!"},
        {"DE",
         Refusal::NotWhole,
         {nullptr,
          "Die heruntergeladenen Ergebnisse können nicht verwendet werden (sie enthalten Bytes, "
          "die kein gültiges ",
          " sind)"},
         "UTF-16LE",
         "Fehler!"},
        {"AR",
         Refusal::FullDiskAtTheDownload,
         {"تعذّر حفظ النتائج التي تم تنزيلها في الملف \u2066", "\u2069 (", ")"},
         "No space left on device",
         "خطأ!"},
        {"AR",
         Refusal::FullDiskAtTheRewriting,
         {"تعذّر حفظ النتائج التي تم تنزيلها في الملف \u2066", "\u2069 (", ")"},
         "No space left on device",
         "خطأ!"},
        {"AR",
         Refusal::EncodingNotRead,
         {nullptr, "تعذّر استخدام النتائج التي تم تنزيلها (فهي بترميز ", " الذي لا يقرؤه البرنامج)"},
         "Shift_JIS",
         "خطأ!"},
        {"AR",
         Refusal::NotWhole,
         {nullptr, "تعذّر استخدام النتائج التي تم تنزيلها (فهي تحتوي على بايتات غير صالحة في ترميز ",
          ")"},
         "UTF-16LE",
         "خطأ!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(static_cast<int>(c.refusal)));
        window->setLanguage(c.language);
        const std::vector<pf::String> messages = refuse(c.refusal);
        expectStep(icon_16_black_info(), c.failed);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].str(), expected(c.text, c.reason));
    }
}

// In every language, a download that cannot be saved says so in it, with the file and the
// system's reason in their places.
TEST_F(DownloadInLanguage, AnUnsavedDownloadSaysSoInEveryLanguage) {
    const struct {
        const char* language;
        RefusalText text;
    } cases[] = {
        {"EN", {"Unable to save the downloaded results in the file ", " (", ")"}},
        {"CZ", {"Stažené výsledky nelze uložit do souboru ", " (", ")"}},
        {"DA", {"De hentede resultater kan ikke gemmes i filen ", " (", ")"}},
        {"DE",
         {"Die heruntergeladenen Ergebnisse können nicht in der Datei ", " gespeichert werden (",
          ")"}},
        {"ES", {"No se pueden guardar los resultados descargados en el archivo ", " (", ")"}},
        {"FR", {"Impossible d'enregistrer les résultats téléchargés dans le fichier ", " (", ")"}},
        {"HR", {"Preuzete rezultate nije moguće spremiti u datoteku ", " (", ")"}},
        {"IT", {"Impossibile salvare i risultati scaricati nel file ", " (", ")"}},
        {"NL",
         {"De gedownloade uitslagen kunnen niet worden opgeslagen in het bestand ", " (", ")"}},
        {"NO", {"De nedlastede resultatene kan ikke lagres i filen ", " (", ")"}},
        {"PL", {"Nie można zapisać pobranych wyników w pliku ", " (", ")"}},
        {"PT", {"Não foi possível salvar os resultados baixados no arquivo ", " (", ")"}},
        {"RO", {"Rezultatele descărcate nu pot fi salvate în fișierul ", " (", ")"}},
        {"SVK", {"Stiahnuté výsledky nemožno uložiť do súboru ", " (", ")"}},
        {"DL", {"Prenesenih rezultatov ni mogoče shraniti v datoteko ", " (", ")"}},
        {"SV", {"De hämtade resultaten kan inte sparas i filen ", " (", ")"}},
        {"TR", {"İndirilen sonuçlar ", " dosyasına kaydedilemiyor (", ")"}},
        {"VT", {"Không thể lưu kết quả đã tải về vào tệp ", " (", ")"}},
        {"EL",
         {"Δεν είναι δυνατή η αποθήκευση των αποτελεσμάτων που έχουν ληφθεί στο αρχείο ", " (",
          ")"}},
        {"BG", {"Изтеглените резултати не могат да бъдат записани във файла ", " (", ")"}},
        {"RU", {"Не удалось сохранить загруженные результаты в файл ", " (", ")"}},
        {"UK", {"Не вдалося зберегти завантажені результати у файл ", " (", ")"}},
        {"KA", {"ჩამოტვირთული შედეგების შენახვა ფაილში ", " ვერ მოხერხდა (", ")"}},
        {"HEB", {"לא ניתן לשמור את התוצאות שהורדו בקובץ \u2066", "\u2069 (", ")"}},
        {"AR", {"تعذّر حفظ النتائج التي تم تنزيلها في الملف \u2066", "\u2069 (", ")"}},
        {"CHS", {"无法将下载的赛果保存到文件 ", "（", "）"}},
        {"CHT", {"無法將下載的賽果儲存到檔案 ", "（", "）"}},
    };
    ASSERT_EQ(std::size(cases), app->LanguageDataDict.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        window->setLanguage(c.language);
        ASSERT_EQ(app->pref_CurrentLanguageID.str(), c.language);
        const std::vector<pf::String> messages = refuse(Refusal::FullDiskAtTheDownload);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].str(), expected(c.text, "No space left on device"));
    }
}

TEST_F(Download, APressWhileConnectedCancels) {
    press();
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data("<?xml", 1000));
    expectStep(icon_16_black_globe(), "1%");
    ASSERT_TRUE(apptest::exists(file("Results_01.plist")));

    press();
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(transport->abortCount(), 1);
    EXPECT_EQ(transport->started().size(), 1u);
    expectFailed();
    // The dropped download reaches the window no more.
    EXPECT_FALSE(transport->data("<plist>", 1000));
    EXPECT_FALSE(transport->finish(200));
    expectFailed();
}

TEST_F(Download, APressBeforeTheConnectionStartsAnew) {
    press();
    press();
    EXPECT_EQ(draws, 2);
    // The first request is dropped before the second goes out: one request writes the file.
    EXPECT_EQ(transport->abortCount(), 1);
    ASSERT_EQ(transport->started().size(), 2u);
    expectWholeDownloadFromStarting();
}

// Asked to update at start: the opening window starts the download.
class DownloadOnStart : public Download {
protected:
    void beforeStart() override {
        Download::beforeStart();
        std::filesystem::create_directories(dataDir());
        svtest::writeFile(file("prefs.xml"),
                          apptest::prefsFile("<key>UpdateOnStart</key>\n<true/>\n"));
    }
};

TEST_F(DownloadOnStart, TheOpeningWindowStartsTheDownload) {
    ASSERT_EQ(transport->started().size(), 1u);
    EXPECT_EQ(draws, 1);
    expectWholeDownloadFromStarting();
}

struct ProxyCase {
    bool enabled;
    const char* address;
    const char* host;
    int32_t port;
};

TEST(DownloadProxy, TheProxyOfThePreferences) {
    const ProxyCase cases[] = {
        {false, "proxy.example:3128", "", 80},
        {true, "", "", 80},
        {true, "proxy.example:3128", "proxy.example", 3128},
        {true, "proxy.example", "proxy.example", 80},
        {true, "proxy.example:", "proxy.example", 0},
        {true, "proxy.example:abc", "proxy.example", 0},
        {true, "proxy.example:8080:1", "proxy.example", 8080},
        {true, "proxy.example:3128x", "proxy.example", 3128},
        {true, ":3128", "", 3128},
        {true, "proxy.example:99999999999", "proxy.example", 2147483647},
        {true, "proxy.example:-5", "proxy.example", -5},
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(c.address);
        const Window7::ProxySetting p = Window7::proxySetting(c.enabled, c.address);
        EXPECT_EQ(p.address.str(), c.host);
        EXPECT_EQ(p.port, c.port);
    }
}

struct ProgressCase {
    int32_t received;
    int32_t total;
    const char* caption;
};

TEST(DownloadProgress, PercentRoundedUpWithinTheRange) {
    const ProgressCase cases[] = {
        {1, 1000, "1%"},
        {999, 1000, "100%"},
        {1000, 1000, "100%"},
        {500, 1000, "50%"},
        {501, 1000, "51%"},
        {0, 1000, "0%"},
        {0, 0, "0%"},
        {10, 0, "0%"},
        {10, -1, "0%"},
        {2000, 1000, "100%"},
        {2147483647, 2147483647, "100%"},
        {1, 2147483647, "1%"},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + " of " + std::to_string(c.total));
        EXPECT_EQ(Window7::progressCaption(c.received, c.total).str(), c.caption);
    }
}

TEST_F(Download, ThroughTheProxyWithItsCredentialsOnce) {
    app->pref_ProxyEnabled = true;
    app->pref_ProxyAddress = "127.0.0.1:3128";
    app->pref_ProxyUsername = "fan";
    app->pref_ProxyPassword = "s3cret";
    press();
    ASSERT_EQ(transport->started().size(), 1u);
    EXPECT_EQ(transport->started()[0].proxyHost, "127.0.0.1");
    EXPECT_EQ(transport->started()[0].proxyPort, 3128);
    ASSERT_TRUE(transport->connect());
    // Another proxy gets nothing.
    std::string user, password;
    EXPECT_FALSE(transport->proxyAuthentication("127.0.0.2", 3128, "r", &user, &password));
    EXPECT_EQ(user, "");
    EXPECT_TRUE(transport->proxyAuthentication("127.0.0.1", 3128, "r", &user, &password));
    EXPECT_EQ(user, "fan");
    EXPECT_EQ(password, "s3cret");
    // Once per request.
    user.clear();
    EXPECT_FALSE(transport->proxyAuthentication("127.0.0.1", 3128, "r", &user, &password));
    EXPECT_EQ(user, "");
    ASSERT_TRUE(transport->connect());
    expectStep(icon_16_black_globe(), "0%");
    ASSERT_TRUE(transport->finish(407));
    expectFailed();
}

TEST_F(Download, AProxyPortOutsideItsRangeFails) {
    app->pref_ProxyEnabled = true;
    for (const char* address : {"127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:x"}) {
        SCOPED_TRACE(address);
        app->pref_ProxyAddress = address;
        press();
        ASSERT_TRUE(apptest::waitUntil([&] { return button->caption() == "Error!"; }));
        expectFailed();
    }
    EXPECT_TRUE(transport->started().empty());
}

TEST_F(Download, ClosingTheWindowDropsTheDownload) {
    press();
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data("<?xml", 1000));
    window->Close();
    EXPECT_EQ(transport->abortCount(), 1);
    EXPECT_FALSE(transport->finish(200));
    EXPECT_EQ(svtest::readFile(file("results.xml")), stored);
    EXPECT_FALSE(apptest::exists(file("Results_01.plist")));
}

// The display gone while a download is under way: the program ends after the clean-up, which
// removes the part received; the stored results stay.
TEST_F(Download, ALostDisplayRemovesTheDownloadUnderWay) {
    press();
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data("<?xml", 1000));
    ASSERT_TRUE(apptest::exists(file("Results_01.plist")));
    app->Event_DisplayLost();
    EXPECT_FALSE(apptest::exists(file("Results_01.plist")));
    EXPECT_EQ(svtest::readFile(file("results.xml")), stored);
}

// Runs the window-shots tool, which starts the program as `main` does, on the data folder's
// parent; its exit status, its standard error in `errors`.
int runSecondProgram(const std::string& dataHome, std::string& errors) {
    const std::string root = svtest::makeTempDir("second");
    std::vector<std::string> args = {SV_WINDOW_SHOTS, "--data", dataHome, "--out", root + "/out"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, (root + "/stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    errors = svtest::readFile(root + "/stderr");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each name in the folder with its file's identity and a digest of its bytes.
std::map<std::string, std::pair<ino_t, std::size_t>> folderState(const std::string& folder) {
    std::map<std::string, std::pair<ino_t, std::size_t>> state;
    for (const std::string& name : apptest::listFolder(folder)) {
        struct stat st = {};
        ::lstat((folder + "/" + name).c_str(), &st);
        state[name] = {st.st_ino, std::hash<std::string>{}(svtest::readFile(folder + "/" + name))};
    }
    return state;
}

// A second program started on the data folder while a download is under way is told and ends;
// neither its start nor its quit removes or replaces the download or a working copy, and the
// download completes.
TEST_F(Download, ASecondProgramLeavesTheDownloadUnderWayAlone) {
    press();
    ASSERT_TRUE(transport->connect());
    const std::string body = svtest::readFile(kFullResults);
    const auto total = static_cast<int64_t>(body.size());
    ASSERT_TRUE(transport->data(body.substr(0, body.size() / 2), total));
    // A save of the preferences under way.
    svtest::writeFile(file("prefs.xml.sv-work-Ab12Cd"), "<?xml");
    const auto before = folderState(dataDir());
    ASSERT_EQ(before.count("Results_01.plist"), 1u);

    std::string errors;
    EXPECT_EQ(runSecondProgram(base, errors), 1);
    EXPECT_NE(errors.find("Stadix Vantora is already running with the data folder " + dataDir()),
              std::string::npos)
        << errors;
    EXPECT_EQ(folderState(dataDir()), before);

    ASSERT_TRUE(transport->data(body.substr(body.size() / 2), total));
    ASSERT_TRUE(transport->finish(200));
    expectStep(button_update(), "");
    EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
    EXPECT_NE(svtest::readFile(file("results.xml")), stored);
    EXPECT_FALSE(apptest::exists(file("Results_01.plist")));
}

// A link at the download's name, to a file outside the data folder or to nothing yet (as a
// hostile or careless hand leaves it), and each way a download ends.
enum class End { Success, NotFound, ConnectionLost, Cancel, Close };
struct LinkCase {
    const char* name;
    bool targetExists;
    End end;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class DownloadAtALink : public Download, public ::testing::WithParamInterface<LinkCase> {
protected:
    void beforeStart() override {
        Download::beforeStart();
        std::filesystem::create_directories(dataDir());
        outside = svtest::makeTempDir("outside") + "/mine.plist";
        if (GetParam().targetExists) svtest::writeFile(outside, kMine);
    }
    // Names in the data folder of the links that name the outside file.
    std::vector<std::string> linksToOutside() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            if (entry.is_symlink() && std::filesystem::read_symlink(entry.path()) == outside)
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    static constexpr const char* kMine = "the user's own file\n";
    std::string outside;
};

TEST_P(DownloadAtALink, IsMovedAsideAndNeverWrittenThrough) {
    const LinkCase& c = GetParam();
    ASSERT_EQ(::symlink(outside.c_str(), file("Results_01.plist").c_str()), 0);
    press();
    ASSERT_TRUE(transport->connect());
    const std::string body = svtest::readFile(kFullResults);
    ASSERT_TRUE(transport->data(body.substr(0, 100), static_cast<int64_t>(body.size())));
    switch (c.end) {
        case End::Success:
            ASSERT_TRUE(transport->data(body.substr(100), static_cast<int64_t>(body.size())));
            ASSERT_TRUE(transport->finish(200));
            expectStep(button_update(), "");
            EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
            break;
        case End::NotFound:
            ASSERT_TRUE(transport->finish(404));
            expectFailed();
            break;
        case End::ConnectionLost:
            ASSERT_TRUE(transport->fail(pf::HttpError::ConnectionLost));
            expectFailed();
            break;
        case End::Cancel:
            press();
            expectFailed();
            break;
        case End::Close:
            window->Close();
            EXPECT_EQ(svtest::readFile(file("results.xml")), stored);
            break;
    }
    // What the link names is as it was: not emptied, not filled, not made.
    if (c.targetExists)
        EXPECT_EQ(svtest::readFile(outside), kMine);
    else
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
    // The link itself stands aside, naming what it named; the download is gone.
    const std::vector<std::string> aside = linksToOutside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind("Results_01.plist.", 0), 0u) << aside[0];
    expectNoDownload();
}

INSTANTIATE_TEST_SUITE_P(Ends, DownloadAtALink,
                         ::testing::Values(LinkCase{"ToAFileSuccess", true, End::Success},
                                           LinkCase{"ToAFileNotFound", true, End::NotFound},
                                           LinkCase{"ToAFileConnectionLost", true,
                                                    End::ConnectionLost},
                                           LinkCase{"ToAFileCancel", true, End::Cancel},
                                           LinkCase{"ToAFileClose", true, End::Close},
                                           LinkCase{"DanglingSuccess", false, End::Success},
                                           LinkCase{"DanglingNotFound", false, End::NotFound},
                                           LinkCase{"DanglingCancel", false, End::Cancel},
                                           LinkCase{"DanglingClose", false, End::Close}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The real socket and a loopback mirror
// --------------------------------------------------------

constexpr const char* kResultsPath = "/vantora/desktop/live/Results_01.plist";
constexpr int kWaitMs = 20000;

class DownloadFromMirror : public UpdateButtonTest {
protected:
    void beforeStart() override {
        const AppConfig::Endpoint here{"http", "127.0.0.1", server.port()};
        AppConfig::setMirrors({here, here, here, here});
    }
    // Runs the event loop until the button shows the end of the download.
    bool waitForEnd() {
        return apptest::waitUntil([&] { return ended(); }, kWaitMs);
    }
    void expectDone() {
        expectStep(button_update(), "");
        EXPECT_EQ(app->stringResultsOfMatch(0, 1, false), "0");
        EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
        EXPECT_EQ(shownScores(), (Scores{"0", "1", "0", "1", 48}));
        EXPECT_NE(svtest::readFile(file("results.xml")), stored);
        expectNoDownload();
    }
    // What the pages show of the results: the first match's score on the calendar and on the
    // detail page, and the matches played summed over the group tables.
    struct Scores {
        std::string calendar1, calendar2, detail1, detail2;
        int played = 0;
        bool operator==(const Scores&) const = default;
        friend void PrintTo(const Scores& s, std::ostream* os) {
            *os << s.calendar1 << "-" << s.calendar2 << " / " << s.detail1 << "-" << s.detail2
                << " / " << s.played;
        }
    };
    Scores shownScores() {
        Scores s;
        QRV_UI_ScrollViewTable& calendar = *window->TableMatches();
        for (int32_t k = 0; k < calendar.getCellItemCount(); ++k) {
            auto row = pf::tryCast<MatchRowCell>(calendar.getCellItem(k));
            if (row && row->tag.IntegerValue() == 0) {
                s.calendar1 = row->result1.str();
                s.calendar2 = row->result2.str();
            }
        }
        s.detail1 = window->MatchDetailHeaderView()->result1.str();
        s.detail2 = window->MatchDetailHeaderView()->result2.str();
        QRV_UI_ScrollViewTable& groups = *window->TableGroups();
        for (int32_t k = 0; k < groups.getCellItemCount(); ++k) {
            if (auto row = pf::tryCast<GroupRowCell>(groups.getCellItem(k))) s.played += row->mp;
        }
        return s;
    }
    // The whole results file, in pieces of that size with a pause before each when asked.
    static svtest::HttpReply fullResults(int pieceSize = 0, int pieceDelayMs = 0) {
        svtest::HttpReply r;
        r.body = svtest::readFile(kFullResults);
        r.pieceSize = pieceSize;
        r.pieceDelayMs = pieceDelayMs;
        return r;
    }

    svtest::LocalHttpServer server;
};

struct MirrorCase {
    const char* name;
    svtest::HttpReply reply;
};

TEST_F(DownloadFromMirror, EveryAnswerButAWholeResultsFileFails) {
    const std::string body = svtest::readFile(kFullResults);
    svtest::HttpReply elsewhere = fullResults();
    server.setReply("/elsewhere/Results_01.plist", elsewhere);
    const auto reply = [](int status, std::string text, svtest::HeaderList headers = {},
                          int64_t cutAfter = -1) {
        svtest::HttpReply r;
        r.status = status;
        r.body = std::move(text);
        r.headers = std::move(headers);
        r.cutAfter = cutAfter;
        return r;
    };
    const MirrorCase cases[] = {
        {"not found", reply(404, "<html><body>Not Found</body></html>")},
        {"redirect", reply(302, "", {{"Location", server.url("/elsewhere/Results_01.plist")}})},
        {"partial", reply(206, body.substr(0, 1000),
                          {{"Content-Range", "bytes 0-999/" + std::to_string(body.size())}})},
        {"web page", reply(200, "<!DOCTYPE html><html><body>Maintenance</body></html>")},
        {"truncated", reply(200, body, {}, 100000)},
    };
    int requests = 0;
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(kResultsPath, c.reply);
        press();
        ASSERT_TRUE(waitForEnd());
        expectFailed();
        EXPECT_EQ(shownScores(), (Scores{"", "", "", "", 0}));
        EXPECT_EQ(server.requestCount(kResultsPath), ++requests);
    }
    // The redirection was not followed.
    EXPECT_EQ(server.requestCount("/elsewhere/Results_01.plist"), 0);
}

TEST_F(DownloadFromMirror, AWholeResultsFileUnderAnotherStatusFails) {
    int requests = 0;
    for (const int status : {206, 404, 500}) {
        SCOPED_TRACE(status);
        svtest::HttpReply reply = fullResults();
        reply.status = status;
        server.setReply(kResultsPath, reply);
        press();
        ASSERT_TRUE(waitForEnd());
        expectFailed();
        EXPECT_EQ(shownScores(), (Scores{"", "", "", "", 0}));
        EXPECT_EQ(server.requestCount(kResultsPath), ++requests);
    }
}

TEST_F(DownloadFromMirror, AWholeResultsFileShowsItsProgressThenTheNewScores) {
    ASSERT_EQ(shownScores(), (Scores{"", "", "", "", 0}));
    server.setReply(kResultsPath, fullResults(64 * 1024, 50));
    press();
    // Connected at once on loopback (the steps before are checked on the scripted transport);
    // every caption shown from then until the end.
    expectStep(icon_16_black_globe(), "0%");
    std::vector<std::string> captions{button->caption().str()};
    ASSERT_TRUE(apptest::waitUntil(
        [&] {
            if (captions.back() != button->caption().str())
                captions.push_back(button->caption().str());
            return ended();
        },
        kWaitMs));
    expectDone();
    // Seen: rising percentages, then the end.
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(captions[0], "0%");
    int last = 0;
    for (std::size_t i = 1; i + 1 < captions.size(); ++i) {
        const int percent = std::stoi(captions[i]);
        EXPECT_EQ(captions[i], std::to_string(percent) + "%");
        EXPECT_GT(percent, last);
        EXPECT_LE(percent, 100);
        last = percent;
    }
    EXPECT_EQ(captions.back(), "");
}

// A download put in place whose folder the disk could not sync after the rename: the window
// shows the new scores, as the file does, and the button its usual end; a message tells that a
// power cut may undo the save.
TEST_F(DownloadFromMirror, ADownloadTheDiskDidNotConfirmShowsTheNewScores) {
    server.setReply(kResultsPath, fullResults());
    dialogs->clear();
    pf::DiskSync::setHook([](pf::DiskSync::Kind kind, const pf::String&) {
        return kind == pf::DiskSync::Kind::File ? 0 : EIO;
    });
    press();
    const bool ended = waitForEnd();
    pf::DiskSync::setHook({});
    ASSERT_TRUE(ended);
    expectDone();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "The file " + file("results.xml") +
                  " was saved, but may not survive a power cut (Input/output error)");
}

// Asked to update at start through a proxy that demands credentials, the password in a secret
// store that answers late: the request waits for the answer and goes out with the password.
class DownloadOnStartThroughProxy : public DownloadFromMirror {
protected:
    void beforeStart() override {
        DownloadFromMirror::beforeStart();
        server.setReply(kResultsPath, fullResults());
        secrets->write(AppConfig::kSecretService, AppConfig::kProxyPasswordKey, "s3cret");
        secrets->answerAfterMs = 400;
        std::filesystem::create_directories(dataDir());
        svtest::writeFile(file("prefs.xml"),
                          apptest::prefsFile("<key>UpdateOnStart</key>\n<true/>\n"
                                             "<key>ProxyEnabled</key>\n<true/>\n"
                                             "<key>ProxyAddress</key>\n<string>127.0.0.1:" +
                                             std::to_string(proxy.port()) +
                                             "</string>\n"
                                             "<key>ProxyUsername</key>\n<string>fan</string>\n" +
                                             moreEntries));
    }
    svtest::LocalProxy proxy{svtest::LocalProxy::Scheme::Basic};
    // Further entries of the preferences file.
    std::string moreEntries;
};

// The same after a start whose file says the store may hold another password than the one last
// typed: the store's is the best guess, and the request goes out with it.
class DownloadOnStartThroughProxyUnconfirmed : public DownloadOnStartThroughProxy {
protected:
    DownloadOnStartThroughProxyUnconfirmed() {
        moreEntries = "<key>ProxyPasswordNotKept</key>\n<true/>\n";
    }
};

TEST_F(DownloadOnStartThroughProxy, TheDownloadWaitsForTheStoredPassword) {
    expectStep(icon_16_black_gear(), "...");
    ASSERT_TRUE(waitForEnd());
    expectDone();
    EXPECT_EQ(proxy.forwardedCount(), 1);
    EXPECT_EQ(secrets->reads, 1);
    EXPECT_EQ(app->pref_ProxyPassword, "s3cret");
}

TEST_F(DownloadOnStartThroughProxyUnconfirmed, TheDownloadGoesWithTheStoresPassword) {
    ASSERT_TRUE(waitForEnd());
    expectDone();
    EXPECT_EQ(proxy.forwardedCount(), 1);
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey), "s3cret");
}

TEST_F(DownloadFromMirror, ASecondPressDuringASlowBodyCancels) {
    server.setReply(kResultsPath, fullResults(8 * 1024, 100));
    press();
    // Receiving: a percentage above 0 while the body trickles in.
    ASSERT_TRUE(apptest::waitUntil(
        [&] {
            const pf::String c = button->caption();
            return c != "0%" && c != "..." && pf::EndsWith(c, "%");
        },
        kWaitMs));
    EXPECT_TRUE(button->icon == icon_16_black_globe());
    press();
    expectFailed();
    // Nothing of the dropped download reaches the window.
    svtest::spin(500);
    expectFailed();

    // The next press downloads again.
    server.setReply(kResultsPath, fullResults());
    press();
    ASSERT_TRUE(waitForEnd());
    expectDone();
}

// ---- Through a real squid demanding credentials
// ----------------------------------------------------

struct SquidCase {
    const char* name;
    svtest::SquidProxy::Scheme scheme;
    const char* password;
    bool succeeds;
};

void PrintTo(const SquidCase& c, std::ostream* os) {
    *os << c.name;
}

class DownloadThroughSquid : public DownloadFromMirror,
                             public ::testing::WithParamInterface<SquidCase> {};

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_P(DownloadThroughSquid, RightCredentialsSucceedWrongOnesFailAfterOneAnswer) {
    const SquidCase& c = GetParam();
    std::unique_ptr<svtest::SquidProxy> squid;
    try {
        squid = std::make_unique<svtest::SquidProxy>(c.scheme, "Stadix test", "fan", "s3cret");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    server.setReply(kResultsPath, fullResults());
    app->pref_ProxyEnabled = true;
    app->pref_ProxyAddress = "127.0.0.1:" + std::to_string(squid->port());
    app->pref_ProxyUsername = "fan";
    app->pref_ProxyPassword = c.password;
    press();
    ASSERT_TRUE(waitForEnd()) << squid->accessLog();
    // Squid writes its access log a little after it answers.
    const int refusals = c.succeeds ? 1 : 2;
    apptest::waitUntil([&] { return countOf(squid->accessLog(), "/407 ") >= refusals; }, kWaitMs);
    const std::string log = squid->accessLog();
    if (c.succeeds) {
        expectDone();
        EXPECT_EQ(server.requestCount(kResultsPath), 1);
        EXPECT_EQ(countOf(log, "/407 "), refusals) << log;
    } else {
        expectFailed();
        EXPECT_EQ(server.requestCount(kResultsPath), 0);
        // Asked without credentials, answered once, refused: two requests.
        EXPECT_EQ(countOf(log, "/407 "), refusals) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadThroughSquid,
    ::testing::Values(SquidCase{"BasicRight", svtest::SquidProxy::Scheme::Basic, "s3cret", true},
                      SquidCase{"BasicWrong", svtest::SquidProxy::Scheme::Basic, "wrong", false},
                      SquidCase{"DigestRight", svtest::SquidProxy::Scheme::Digest, "s3cret", true},
                      SquidCase{"DigestWrong", svtest::SquidProxy::Scheme::Digest, "wrong", false}),
    [](const ::testing::TestParamInfo<SquidCase>& info) { return std::string(info.param.name); });

}  // namespace
