#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppConfig.h"
#include "main_window/Window7.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/gui/MenuBar.h"
#include "platform/io/DiskSync.h"
#include "platform/io/FileFaults.h"
#include "platform/io/KnownFolder.h"
#include "plist/plist.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/data/PlistNode.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/PermissionsEnforced.h"

namespace {

using pf::testsupport::GuiProbe;

using apptest::prefsFile;

using apptest::exists;
using apptest::readFile;
using apptest::writeFile;

// The saved file read back through the property-list documents.
pf::Ref<plist> savedPrefs(const std::string& path) {
    auto doc = pf::make<plist>();
    doc->constructor(pf::FolderItem::fromPath(path));
    return doc;
}

class AppPreferences : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(dataDir());
    }
    void storePrefs(const std::string& entries) {
        writeFile(file("prefs.xml"), prefsFile(entries));
    }
    const std::string service = AppConfig::kSecretService;
    const std::string key = AppConfig::kProxyPasswordKey;
};

TEST_F(AppPreferences, StoredValuesOverrideTheStartValues) {
    storePrefs(
        "<key>CurrentPanelId</key>\n<string>groups</string>\n"
        "<key>CurrentDetailMatchIndex</key>\n<integer>99</integer>\n"
        "<key>UpdateOnStart</key>\n<false/>\n"
        "<key>RestoreLastScreen</key>\n<true/>\n"
        "<key>ConvertMatchDateToLocalTimezone</key>\n<false/>\n"
        "<key>ProxyEnabled</key>\n<true/>\n"
        "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"
        "<key>ProxyUsername</key>\n<string>ann</string>\n"
        "<key>MainWindowLeft</key>\n<integer>-20</integer>\n");
    start();
    EXPECT_EQ(app->pref_CurrentPanelId, "groups");
    EXPECT_EQ(app->pref_CurrentDetailPanelId, "scorers");
    // The window's refresh shows the stored match, clamped into the schedule, and keeps that.
    EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 30);
    EXPECT_FALSE(app->pref_UpdateOnStart);
    EXPECT_TRUE(app->pref_RestoreLastScreen);
    EXPECT_FALSE(app->pref_ConvertMatchDateToLocalTimezone);
    EXPECT_TRUE(app->pref_ProxyEnabled);
    EXPECT_EQ(app->pref_ProxyAddress, "proxy.example:3128");
    EXPECT_EQ(app->pref_ProxyUsername, "ann");
    EXPECT_EQ(app->pref_MainWindowLeft, -20);
    EXPECT_EQ(app->pref_MainWindowTop, 48);
    EXPECT_TRUE(app->VantoraTournamentMode);
}

// The file a first save writes, whole: every preference, in the table's order, at its start
// value. The one test that lists them all; the others count on App::preferenceCount().
TEST_F(AppPreferences, AFirstSaveWritesEveryPreferenceAtItsStartValue) {
    // No window: the bounds written are the fields'.
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    const std::vector<std::string> expected = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
        "<plist version=\"1.0\">",
        "<dict>",
        "\t<key>CurrentLanguageID</key>",
        "\t<string>EN</string>",
        "\t<key>CurrentPanelId</key>",
        "\t<string>matchdetail</string>",
        "\t<key>CurrentDetailPanelId</key>",
        "\t<string>scorers</string>",
        "\t<key>CurrentDetailMatchIndex</key>",
        "\t<integer>0</integer>",
        "\t<key>UpdateOnStart</key>",
        "\t<false/>",
        "\t<key>RestoreLastScreen</key>",
        "\t<false/>",
        "\t<key>ConvertMatchDateToLocalTimezone</key>",
        "\t<true/>",
        "\t<key>ProxyEnabled</key>",
        "\t<false/>",
        "\t<key>ProxyAddress</key>",
        "\t<string></string>",
        "\t<key>ProxyUsername</key>",
        "\t<string></string>",
        "\t<key>ProxyPassword</key>",
        "\t<string></string>",
        "\t<key>MainWindowTop</key>",
        "\t<integer>48</integer>",
        "\t<key>MainWindowLeft</key>",
        "\t<integer>16</integer>",
        "\t<key>MainWindowWidth</key>",
        "\t<integer>640</integer>",
        "\t<key>MainWindowHeight</key>",
        "\t<integer>560</integer>",
        "</dict>",
        "</plist>",
    };
    EXPECT_EQ(apptest::readLines(file("prefs.xml")), expected)
        << "A preference added to kPreferences (app/AppPreferences.cpp) gets its key and start "
           "value here, at its row's place, and a row in the README's table of preferences.";
    EXPECT_EQ(App::preferenceCount(), 15) << "The rows of kPreferences, as listed above.";
}

TEST_F(AppPreferences, EntriesOfAnotherTypeAreReadAsTheGettersReadThem) {
    storePrefs(
        "<key>RestoreLastScreen</key>\n<string>true</string>\n"
        "<key>MainWindowWidth</key>\n<string>700</string>\n"
        "<key>UpdateOnStart</key>\n<integer>1</integer>\n");
    start();
    EXPECT_FALSE(app->pref_RestoreLastScreen);
    EXPECT_EQ(app->pref_MainWindowWidth, 700);
    EXPECT_FALSE(app->pref_UpdateOnStart);
}

TEST_F(AppPreferences, SavingReplacesMistypedEntriesAndKeepsUnknownKeys) {
    storePrefs(
        "<key>RestoreLastScreen</key>\n<string>true</string>\n"
        "<key>MainWindowWidth</key>\n<string>700</string>\n"
        "<key>CurrentDetailMatchIndex</key>\n<true/>\n"
        "<key>MainWindowTop</key>\n<dict>\n<key>x</key>\n<string>1</string>\n</dict>\n"
        "<key>SomethingElse</key>\n<string>kept</string>\n");
    start();
    app->pref_CurrentDetailMatchIndex = 0;
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    auto doc = savedPrefs(file("prefs.xml"));
    plistDict& root = *doc->root();
    EXPECT_EQ(root.GetType("RestoreLastScreen"), "boolean");
    EXPECT_FALSE(root.GetBoolean("RestoreLastScreen", true));
    EXPECT_EQ(root.GetType("MainWindowWidth"), "integer");
    EXPECT_EQ(root.GetInteger("MainWindowWidth", -1), 700);
    EXPECT_EQ(root.GetType("CurrentDetailMatchIndex"), "integer");
    EXPECT_EQ(root.GetInteger("CurrentDetailMatchIndex", -1), 0);  // a 0 reads back as 0
    EXPECT_EQ(root.GetType("MainWindowTop"), "integer");
    EXPECT_EQ(root.GetInteger("MainWindowTop", -1), 0);  // a dictionary read as 0 at start
    EXPECT_EQ(root.GetString("SomethingElse"), "kept");
    EXPECT_EQ(root.count(), App::preferenceCount() + 1);
}

TEST_F(AppPreferences, AFileThatIsNoPropertyListIsKeptAsideAndReplaced) {
    const std::string junk = "this is not a property list\n";
    writeFile(file("prefs.xml"), junk);
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(readFile(file("prefs.xml.bad")), junk);
    // The default, replaced by the page the window opens on.
    EXPECT_EQ(app->pref_CurrentPanelId, "calendar");
    closeWindow();
    auto doc = savedPrefs(file("prefs.xml"));
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->root()->count(), App::preferenceCount());
    EXPECT_EQ(doc->root()->GetString("CurrentLanguageID"), "EN");
}

// A property list in a form the reader may misread goes aside like a broken one: the program
// never writes back a tree that is not what the file says. (A tag with attributes: the reader
// takes it for a value that runs on.)
TEST_F(AppPreferences, AFileInAFormTheReaderMayMisreadIsKeptAsideAndReplaced) {
    const std::string original = prefsFile(
        "\t<key>Nested</key>\n"
        "\t<dict id=\"n\"><key>a</key><string>b</string></dict>\n"
        "\t<key>CurrentLanguageID</key>\n\t<string>DE</string>\n"
        "\t<key>x</key>\n\t<string>y</string>\n");
    writeFile(file("prefs.xml"), original);
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(readFile(file("prefs.xml.bad")), original);
    EXPECT_EQ(apptest::mode(file("prefs.xml.bad")), 0600u);
    EXPECT_EQ(app->pref_CurrentLanguageID, "EN");
    closeWindow();
    const std::string saved = readFile(file("prefs.xml"));
    EXPECT_EQ(saved.find("/plist>y"), std::string::npos);
    auto doc = savedPrefs(file("prefs.xml"));
    EXPECT_FALSE(doc->error);
    EXPECT_TRUE(doc->readAsWritten());
    EXPECT_EQ(doc->root()->count(), App::preferenceCount());
    // The next start reads it and sets nothing aside.
    std::filesystem::remove(file("prefs.xml.bad"));
    app.reset();
    start();
    EXPECT_FALSE(exists(file("prefs.xml.bad")));
}

// A file the program wrote, laid out by another writer or a hand edit, gives the same settings,
// and the next save keeps everything it held.
TEST_F(AppPreferences, AFileInOtherLayoutsGivesTheSameSettings) {
    // No window: the bounds saved are the fields'.
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    app->pref_CurrentLanguageID = "DE";
    app->pref_CurrentPanelId = "groups";
    app->pref_CurrentDetailPanelId = "events";
    app->pref_CurrentDetailMatchIndex = 17;
    app->pref_UpdateOnStart = true;
    app->pref_RestoreLastScreen = true;
    app->pref_ConvertMatchDateToLocalTimezone = false;
    app->pref_ProxyEnabled = true;
    app->pref_ProxyAddress = "proxy.example:3128";
    app->pref_ProxyUsername = "ann  lee ";
    app->pref_MainWindowTop = 120;
    app->pref_MainWindowLeft = -20;
    app->pref_MainWindowWidth = 900;
    app->pref_MainWindowHeight = 700;
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    // With a key of the user's that holds a dictionary, which every save keeps.
    std::string own = readFile(file("prefs.xml"));
    const std::string extra =
        "\t<key>Extra</key>\n\t<dict>\n\t\t<key>a</key>\n\t\t<string> b c</string>\n\t</dict>\n";
    own.insert(own.rfind("</dict>"), extra);
    auto forms = apptest::otherLayouts(own);
    forms.emplace_back("the writer's own", own);
    std::string nestedOnOneLine = own;
    nestedOnOneLine.replace(
        nestedOnOneLine.find(extra), extra.size(),
        "\t<key>Extra</key>\n\t<dict><key>a</key><string> b c</string></dict>\n");
    forms.emplace_back("a dictionary on one line", nestedOnOneLine);

    for (const auto& [name, text] : forms) {
        SCOPED_TRACE(name);
        writeFile(file("prefs.xml"), text);
        AppProbe::setStartValues(*app);
        app->loadPreferences();
        EXPECT_EQ(app->pref_CurrentLanguageID.str(), "DE");
        EXPECT_EQ(app->pref_CurrentPanelId.str(), "groups");
        EXPECT_EQ(app->pref_CurrentDetailPanelId.str(), "events");
        EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 17);
        EXPECT_TRUE(app->pref_UpdateOnStart);
        EXPECT_TRUE(app->pref_RestoreLastScreen);
        EXPECT_FALSE(app->pref_ConvertMatchDateToLocalTimezone);
        EXPECT_TRUE(app->pref_ProxyEnabled);
        EXPECT_EQ(app->pref_ProxyAddress.str(), "proxy.example:3128");
        EXPECT_EQ(app->pref_ProxyUsername.str(), "ann  lee ");
        EXPECT_EQ(app->pref_MainWindowTop, 120);
        EXPECT_EQ(app->pref_MainWindowLeft, -20);
        EXPECT_EQ(app->pref_MainWindowWidth, 900);
        EXPECT_EQ(app->pref_MainWindowHeight, 700);

        app->savePreferences();
        pf::DiskWorker::waitForAll();
        EXPECT_FALSE(exists(file("prefs.xml.bad")));
        auto doc = savedPrefs(file("prefs.xml"));
        EXPECT_TRUE(doc->readAsWritten());
        EXPECT_EQ(doc->root()->count(), App::preferenceCount() + 1);
        EXPECT_EQ(doc->root()->child("Extra")->GetString("a").str(), " b c");
        EXPECT_EQ(doc->root()->GetString("CurrentLanguageID").str(), "DE");
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(AppPreferences, TextsWithAngleBracketsAndEntitiesRoundTrip) {
    start();
    app->pref_ProxyAddress = "<proxy>&amp;";
    app->pref_ProxyUsername = "a<b>c";
    closeWindow();
    const std::string saved = readFile(file("prefs.xml"));
    EXPECT_NE(saved.find("<string>&lt;proxy&gt;&amp;</string>"), std::string::npos);
    app.reset();
    start();
    EXPECT_EQ(app->pref_ProxyAddress, "<proxy>&");  // the entity comes back decoded
    EXPECT_EQ(app->pref_ProxyUsername, "a<b>c");
}

// A user name in a CDATA section is its text; saved, it is escaped XML that reads back the same.
TEST_F(AppPreferences, AUserNameInACdataSectionIsItsTextAndSavedAsXml) {
    struct Case {
        const char* stored;  // the value's element in the file
        const char* name;
    };
    const Case cases[] = {
        {"<string><![CDATA[ann&&lee]]></string>", "ann&&lee"},
        {"<string>ann<![CDATA[&&]]>lee</string>", "ann&&lee"},
        {"<string><![CDATA[ann&]]>&amp;lee</string>", "ann&&lee"},
        {"<string><![CDATA[<a> & ]]b]]></string>", "<a> & ]]b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove(file("prefs.xml"));
        storePrefs(std::string("<key>ProxyUsername</key>\n") + c.stored + "\n");
        start();
        EXPECT_EQ(app->pref_ProxyUsername.str(), c.name);
        closeWindow();
        EXPECT_FALSE(exists(file("prefs.xml.bad")));
        QString error;
        const svtest::PlistNode saved =
            svtest::readPlist(QByteArray::fromStdString(readFile(file("prefs.xml"))), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(saved.textOf("ProxyUsername").toStdString(), c.name);
        app.reset();
        start();
        EXPECT_EQ(app->pref_ProxyUsername.str(), c.name);
        closeWindow();
        app.reset();
    }
}

// Texts typed into a field that XML cannot hold as they stand: each is saved in a file that a
// strict reader takes, and comes back as typed. A character that XML has no way to hold (pasted
// U+0001) comes back as U+FFFD.
TEST_F(AppPreferences, TextsThatXmlCannotHoldAsTheyStandAreSavedAsXml) {
    struct Case {
        const char* typed;
        const char* back;
    };
    const Case cases[] = {
        {"&#1;", "&#1;"},
        {"ann&#xFFFE;", "ann&#xFFFE;"},
        {"&#xD800;&#xdfff;", "&#xD800;&#xdfff;"},
        {"&#99999999999;", "&#99999999999;"},
        {"&#0;&#x1F;&amp;#1;", "&#0;&#x1F;&#1;"},
        {"ann\x01lee", "ann\xEF\xBF\xBDlee"},
        {"\x1B[0m\xEF\xBF\xBF", "\xEF\xBF\xBD[0m\xEF\xBF\xBD"},
    };
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        app->pref_ProxyUsername = c.typed;
        app->pref_ProxyAddress = c.typed;
        app->savePreferences();
        pf::DiskWorker::waitForAll();
        QString error;
        const svtest::PlistNode saved =
            svtest::readPlist(QByteArray::fromStdString(readFile(file("prefs.xml"))), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(saved.textOf("ProxyUsername").toStdString(), c.back);
        AppProbe::setStartValues(*app);
        app->loadPreferences();
        EXPECT_FALSE(exists(file("prefs.xml.bad")));
        EXPECT_EQ(app->pref_ProxyUsername.str(), c.back);
        EXPECT_EQ(app->pref_ProxyAddress.str(), c.back);
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// A preferences file that another writer saved in another encoding gives its settings; the next
// save writes it in UTF-8, declared so.
TEST_F(AppPreferences, AFileInAnotherEncodingGivesItsSettingsAndIsSavedAsUtf8) {
    // The file with its declaration naming `encoding` and the user name `name`, in UTF-8.
    const auto declared = [](const std::string& encoding, const std::string& name) {
        std::string text = prefsFile(
            "<key>CurrentLanguageID</key>\n<string>DE</string>\n"
            "<key>ProxyEnabled</key>\n<true/>\n"
            "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"
            "<key>ProxyUsername</key>\n<string>" +
            name + "</string>\n");
        return text.replace(text.find("UTF-8"), 5, encoding);
    };
    const std::string anne = "ann\xC3\xA9";
    const std::string anneEuro = "ann\xC3\xA9 \xE2\x82\xAC";
    const struct {
        const char* name;
        std::string bytes;
        std::string userName;
    } cases[] = {
        {"latin-1", declared("ISO-8859-1", "ann\xE9"), anne},
        {"latin-1 after a blank line", "\n" + declared("ISO-8859-1", "ann\xE9"), anne},
        {"latin-1 named latin-1", declared("latin-1", "ann\xE9"), anne},
        {"latin-1 named iso-latin-1", declared("iso-latin-1", "ann\xE9"), anne},
        {"latin-9", declared("ISO-8859-15", "ann\xE9 \xA4"), anneEuro},
        {"windows-1252", declared("windows-1252", "ann\xE9 \x80"), anneEuro},
        {"utf-16le", svtest::utf16WithMark(declared("UTF-16", anneEuro), true), anneEuro},
        {"utf-16be", svtest::utf16WithMark(declared("UTF-16", anneEuro), false), anneEuro},
    };
    app = std::make_unique<class App>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file("prefs.xml"), c.bytes);
        AppProbe::setStartValues(*app);
        AppProbe::prepareDataFolder(*app);
        app->loadPreferences();
        EXPECT_FALSE(exists(file("prefs.xml.bad")));
        EXPECT_EQ(app->pref_CurrentLanguageID.str(), "DE");
        EXPECT_TRUE(app->pref_ProxyEnabled);
        EXPECT_EQ(app->pref_ProxyAddress.str(), "proxy.example:3128");
        EXPECT_EQ(app->pref_ProxyUsername.str(), c.userName);
        app->savePreferences();
        pf::DiskWorker::waitForAll();
        const std::string saved = readFile(file("prefs.xml"));
        EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
        QString error;
        const svtest::PlistNode xml = svtest::readPlist(QByteArray::fromStdString(saved), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(xml.textOf("ProxyUsername").toStdString(), c.userName);
        EXPECT_EQ(xml.textOf("CurrentLanguageID").toStdString(), "DE");
        app.reset();
        app = std::make_unique<class App>();
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// A blank line before a Latin-1 declaration: the declaration counts. The first run reads the
// file in Latin-1 and writes it in UTF-8, declared first; the second reads the same text.
TEST_F(AppPreferences, ABlankLineBeforeTheDeclarationKeepsTheTextOverTwoRuns) {
    std::string original = prefsFile("<key>ProxyUsername</key>\n<string>ann\xE9</string>\n");
    original.replace(original.find("UTF-8"), 5, "ISO-8859-1");
    writeFile(file("prefs.xml"), "\n" + original);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        start();
        EXPECT_EQ(app->pref_ProxyUsername.str(), "ann\xC3\xA9");
        closeWindow();
        app.reset();
        const std::string saved = readFile(file("prefs.xml"));
        EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
        EXPECT_NE(saved.find("<string>ann\xC3\xA9</string>"), std::string::npos);
    }
    EXPECT_FALSE(exists(file("prefs.xml.bad")));
    EXPECT_TRUE(dialogs->messages().empty());
}

// Whether the bytes are UTF-8 throughout.
bool isUtf8(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString() ==
           bytes;
}

// Whether the text is a property list that an XML reader takes.
bool isWellFormed(const std::string& text) {
    QString error;
    svtest::readPlist(QByteArray::fromStdString(text), &error);
    return error.isEmpty();
}

// A file whose bytes are not all UTF-8 (a hand edit in Latin-1 under a UTF-8 declaration or under
// none, or in the declaration itself): the settings are read with those bytes as windows-1252,
// the original is kept aside and the file written in UTF-8 at once, its declaration well-formed;
// one message names both. The next run has nothing to say.
TEST_F(AppPreferences, BytesThatAreNotUtf8AreReadAsWindows1252AndTheOriginalIsKept) {
    const std::string declared = prefsFile(
        "<key>CurrentLanguageID</key>\n<string>DE</string>\n"
        "<key>ProxyUsername</key>\n<string>jos\xE9 \x93</string>\n"
        "<key>Remark</key>\n<string>caf\xC3\xA9 na\xEFve</string>\n");
    const std::string undeclared = declared.substr(declared.find('\n') + 1);
    const std::string plainDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The first line as it is written: the declaration naming UTF-8, or none (XML's default).
    const struct {
        const char* name;
        std::string original;
        std::string firstLine;
    } cases[] = {
        {"declared", declared, plainDeclaration},
        {"undeclared", undeclared, undeclared.substr(0, undeclared.find('\n') + 1)},
        {"a stray byte in the declaration",
         "<?xml version=\"1.0\"\xA0"
         "encoding=\"UTF-8\"?>\n" +
             undeclared,
         plainDeclaration},
    };
    for (const auto& [name, original, firstLine] : cases) {
        SCOPED_TRACE(name);
        writeFile(file("prefs.xml"), original);
        ::chmod(file("prefs.xml").c_str(), 0644);
        dialogs->clear();
        start();
        EXPECT_EQ(app->pref_CurrentLanguageID.str(), "DE");
        EXPECT_EQ(app->pref_ProxyUsername.str(), "jos\xC3\xA9 \xE2\x80\x9C");
        EXPECT_EQ(readFile(file("prefs.xml.bad")), original);
        EXPECT_EQ(apptest::mode(file("prefs.xml.bad")), 0600u);
        const std::string rewritten = readFile(file("prefs.xml"));
        EXPECT_TRUE(isUtf8(rewritten));
        EXPECT_EQ(rewritten.rfind(firstLine, 0), 0u);
        EXPECT_TRUE(isWellFormed(rewritten));
        EXPECT_NE(rewritten.find("<string>caf\xC3\xA9 na\xC3\xAFve</string>"), std::string::npos);
        EXPECT_EQ(apptest::mode(file("prefs.xml")), 0600u);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].str(),
                  "Some bytes of the file " + file("prefs.xml") +
                      " are not UTF-8: they were read as windows-1252, and the original is "
                      "kept as " +
                      file("prefs.xml.bad"));
        closeWindow();
        app.reset();
        const std::string saved = readFile(file("prefs.xml"));
        EXPECT_TRUE(isUtf8(saved));
        EXPECT_EQ(saved.rfind(firstLine, 0), 0u);
        EXPECT_TRUE(isWellFormed(saved));
        EXPECT_NE(saved.find("<string>jos\xC3\xA9 \xE2\x80\x9C</string>"), std::string::npos);
        EXPECT_NE(saved.find("<string>caf\xC3\xA9 na\xC3\xAFve</string>"), std::string::npos);

        start();
        EXPECT_EQ(app->pref_ProxyUsername.str(), "jos\xC3\xA9 \xE2\x80\x9C");
        closeWindow();
        app.reset();
        EXPECT_EQ(dialogs->messages().size(), 1u);
        EXPECT_FALSE(exists(file("prefs.xml.bad.2")));
        std::filesystem::remove(file("prefs.xml.bad"));
    }
}

// Where no copy of the original can be kept, the file is not written over this run, and the
// message says so.
TEST_F(AppPreferences, BytesThatAreNotUtf8WithoutRoomForACopyLeaveTheFileAsItIs) {
    const std::string original = prefsFile("<key>ProxyUsername</key>\n<string>jos\xE9</string>\n");
    writeFile(file("prefs.xml"), original);
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    {
        svtest::FileSizeLimit limit(64);  // the file is larger
        ASSERT_TRUE(limit.active());
        app->loadPreferences();
    }
    EXPECT_EQ(app->pref_ProxyUsername.str(), "jos\xC3\xA9");
    app->pref_CurrentLanguageID = "FR";
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    EXPECT_EQ(readFile(file("prefs.xml")), original);
    EXPECT_EQ(apptest::listFolder(dataDir()), std::vector<std::string>{"prefs.xml"});
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Some bytes of the file " + file("prefs.xml") +
                  " are not UTF-8: they were read as windows-1252, but no copy of the original "
                  "could be kept (File too large), so settings changed in this run will not be "
                  "kept");
}

// The original kept, but the file cannot be written again in UTF-8 (a full disk): it stays as it
// is for the run, and the later saves neither write over it nor keep another copy.
TEST_F(AppPreferences, BytesThatAreNotUtf8WhoseRewriteFailsLeaveTheFileAsItIs) {
    const std::string original = prefsFile("<key>ProxyUsername</key>\n<string>jos\xE9</string>\n");
    writeFile(file("prefs.xml"), original);
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    pf::FileFaults::setHook([](pf::FileFaults::Operation op, const pf::String&) {
        return op == pf::FileFaults::Operation::Write ? ENOSPC : 0;
    });
    app->loadPreferences();
    pf::FileFaults::setHook({});
    EXPECT_EQ(app->pref_ProxyUsername.str(), "jos\xC3\xA9");
    EXPECT_EQ(readFile(file("prefs.xml")), original);
    EXPECT_EQ(readFile(file("prefs.xml.bad")), original);
    app->pref_CurrentLanguageID = "FR";
    app->savePreferences();
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    EXPECT_EQ(readFile(file("prefs.xml")), original);
    EXPECT_EQ(apptest::listFolder(dataDir()),
              (std::vector<std::string>{"prefs.xml", "prefs.xml.bad"}));
    ASSERT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(dialogs->messages()[1].str(),
              "Unable to save the file " + file("prefs.xml") +
                  " (No space left on device), so settings changed in this run will not be kept");
}

// A preferences file in an encoding the program does not read is neither set aside nor written
// over: the start says so, naming the file and the encoding, and that changes will not be kept.
TEST_F(AppPreferences, AFileInAnEncodingThatCannotBeReadIsLeftAsItIsAndSaysSo) {
    std::string original = prefsFile(
        "<key>CurrentLanguageID</key>\n<string>DE</string>\n"
        "<key>ProxyUsername</key>\n<string>\x83\x65\x83\x58</string>\n");
    original.replace(original.find("UTF-8"), 5, "Shift_JIS");
    writeFile(file("prefs.xml"), original);
    start();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Unable to read the file " + file("prefs.xml") +
                  " (it is in the encoding Shift_JIS, which the program does not read), so "
                  "settings changed in this run will not be kept");
    EXPECT_EQ(app->pref_CurrentLanguageID.str(), "EN");
    app->pref_CurrentLanguageID = "FR";
    app->preferenceChanged();
    closeWindow();
    EXPECT_EQ(readFile(file("prefs.xml")), original);
    EXPECT_FALSE(exists(file("prefs.xml.bad")));
    EXPECT_EQ(dialogs->messages().size(), 1u);
}

// Not on the way to the frames that show the change: the write comes once no change has come
// for half a second.
TEST_F(AppPreferences, EveryChangeTheWindowReportsIsSavedAQuietTimeAfterIt) {
    start();
    EXPECT_FALSE(exists(file("prefs.xml")));
    app->pref_UpdateOnStart = true;
    const auto asked = std::chrono::steady_clock::now();
    app->preferenceChanged();
    EXPECT_FALSE(exists(file("prefs.xml")));
    EXPECT_TRUE(app->preferencesSavePending());
    GuiProbe::processEvents();
    EXPECT_FALSE(exists(file("prefs.xml")));
    EXPECT_TRUE(app->preferencesSavePending());
    ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(475));
    EXPECT_TRUE(savedPrefs(file("prefs.xml"))->root()->GetBoolean("UpdateOnStart", false));
    EXPECT_EQ(apptest::mode(file("prefs.xml")), 0600u);
}

// Counts the writes of the preferences file; runs `afterOpen` from the loop once open.
class CountingApp : public App {
public:
    int saves = 0;
    std::function<void()> afterOpen;

    void savePreferences() override {
        ++saves;
        App::savePreferences();
    }
    void Event_Open() override {
        App::Event_Open();
        if (afterOpen) QTimer::singleShot(0, afterOpen);
    }
};

class AppPreferencesWrites : public AppPreferences {
protected:
    void SetUp() override {
        AppPreferences::SetUp();
        auto made = std::make_unique<CountingApp>();
        counting = made.get();
        app = std::move(made);
    }
    CountingApp* counting = nullptr;
};

// Changes that come less than the quiet time apart, the loop running between them, as keystrokes
// do: one write of them all, after the last.
TEST_F(AppPreferencesWrites, ChangesInABurstGiveOneWriteOfThemAll) {
    start();
    ASSERT_EQ(counting->saves, 0);
    app->pref_UpdateOnStart = true;
    app->preferenceChanged();
    apptest::waitUntil([] { return false; }, 300);
    app->pref_CurrentPanelId = "groups";
    app->preferenceChanged();
    apptest::waitUntil([] { return false; }, 300);
    app->pref_ProxyUsername = "ann";
    app->preferenceChanged();
    apptest::waitUntil([] { return false; }, 100);
    EXPECT_EQ(counting->saves, 0);
    EXPECT_FALSE(exists(file("prefs.xml")));
    ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    EXPECT_EQ(counting->saves, 1);
    auto doc = savedPrefs(file("prefs.xml"));
    plistDict& root = *doc->root();
    EXPECT_TRUE(root.GetBoolean("UpdateOnStart", false));
    EXPECT_EQ(root.GetString("CurrentPanelId"), "groups");
    EXPECT_EQ(root.GetString("ProxyUsername"), "ann");
    EXPECT_EQ(root.count(), App::preferenceCount());
    // Nothing changed since: the loop writes nothing more.
    apptest::waitUntil([] { return false; }, 600);
    EXPECT_EQ(counting->saves, 1);
}

// The deferred write is the file the immediate one was.
TEST_F(AppPreferencesWrites, TheWriteAtIdleIsTheFileASaveWrites) {
    start();
    app->pref_ProxyAddress = "<proxy>&amp;";
    app->pref_CurrentDetailMatchIndex = 12;
    app->preferenceChanged();
    ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    const std::string atIdle = readFile(file("prefs.xml"));
    std::filesystem::remove(file("prefs.xml"));
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    EXPECT_EQ(readFile(file("prefs.xml")), atIdle);
    EXPECT_EQ(counting->saves, 2);
}

TEST_F(AppPreferencesWrites, AQuitRightAfterAChangeWritesItOnce) {
    start();
    app->pref_RestoreLastScreen = true;
    app->preferenceChanged();
    closeWindow();
    EXPECT_EQ(counting->saves, 1);
    EXPECT_TRUE(savedPrefs(file("prefs.xml"))->root()->GetBoolean("RestoreLastScreen", false));
    EXPECT_FALSE(app->preferencesSavePending());
    GuiProbe::processEvents();
    EXPECT_EQ(counting->saves, 1);
}

// SIGTERM or SIGINT straight after a change, from the running loop: the change is in the file
// when the loop has ended.
TEST_F(AppPreferencesWrites, ASignalRightAfterAChangeLeavesItInTheFile) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::filesystem::remove(file("prefs.xml"));
        if (!app) {
            auto made = std::make_unique<CountingApp>();
            counting = made.get();
            app = std::move(made);
        }
        installMainWindow();
        counting->afterOpen = [&, signal] {
            app->pref_UpdateOnStart = true;
            app->pref_CurrentLanguageID = "FR";
            app->preferenceChanged();
            ::raise(signal);
        };
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { app->quit(9); });
        guard.start(10000);
        EXPECT_EQ(app->run(), 0);
        EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
        EXPECT_FALSE(app->preferencesSavePending());
        auto doc = savedPrefs(file("prefs.xml"));
        plistDict& root = *doc->root();
        EXPECT_TRUE(root.GetBoolean("UpdateOnStart", false));
        EXPECT_EQ(root.GetString("CurrentLanguageID"), "FR");
        app.reset();
    }
}

// A secret store that takes 50 or 300 ms to answer a write, or never answers: a password typed,
// then, while its write is under way (or once it is out past the store's limit), the window
// resized and closed, File > Quit chosen, the toolkit's quit (a session's end), or the program
// told to end. The file keeps the window's
// last bounds, the password reaches a store that answers, the file says so of one that does not,
// and the quit waits no longer than the store's limit: not at all for a write already past it.
enum class Quit { Close, Menu, Toolkit, Signal };
struct WriteUnderWayCase {
    const char* name;
    Quit quit;
    int signal;
    int storeAnswerMs;
    bool afterTheLimit;  // the quit comes once the write is out past the store's limit
};

TEST_F(AppPreferencesWrites, AQuitWhileTheStoreWritesKeepsTheLastBoundsAndThePassword) {
    constexpr int kNever = pf::testsupport::MemorySecretStore::kNever;
    const WriteUnderWayCase cases[] = {
        {"closed", Quit::Close, 0, 50, false},
        {"SIGTERM", Quit::Signal, SIGTERM, 50, false},
        {"closed, no answer", Quit::Close, 0, kNever, false},
        {"closed after the store's limit, no answer", Quit::Close, 0, kNever, true},
        {"File > Quit", Quit::Menu, 0, 300, false},
        {"File > Quit, no answer", Quit::Menu, 0, kNever, false},
        {"the toolkit's quit", Quit::Toolkit, 0, 300, false},
    };
    for (const WriteUnderWayCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file("prefs.xml"));
        secrets = pf::testsupport::MemorySecretStore::install();
        secrets->writeAnswerAfterMs = c.storeAnswerMs;
        if (!app) {
            auto made = std::make_unique<CountingApp>();
            counting = made.get();
            app = std::move(made);
        }
        installMainWindow();
        // Ends a run that hangs; from the quit on, a run that waits too long. A loaded machine
        // may take long to start: the quit's wait is timed from the quit.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { app->quit(9); });
        std::chrono::steady_clock::time_point quitAsked{};
        QTimer quitWhenDue;
        quitWhenDue.setInterval(10);
        QObject::connect(&quitWhenDue, &QTimer::timeout, [&] {
            if (c.afterTheLimit && !app->proxyPasswordNotKept()) return;
            quitWhenDue.stop();
            pf::Ref<class Window7> window = pf::ImplicitInstance<class Window7>::existing();
            window->setWidth(900);
            window->setHeight(700);
            quitAsked = std::chrono::steady_clock::now();
            guard.start(AppConfig::kSecretStoreWaitMs + 5000);
            switch (c.quit) {
                case Quit::Signal:
                    ::raise(c.signal);
                    break;
                case Quit::Menu:
                    window->menuCommand(window->MenuBar()->FindItem("FileQuit"));
                    break;
                case Quit::Toolkit:
                    QCoreApplication::quit();
                    break;
                case Quit::Close:
                    window->Close();
                    break;
            }
        });
        counting->afterOpen = [&] {
            pf::Ref<class Window7> window = pf::ImplicitInstance<class Window7>::existing();
            app->pref_ProxyEnabled = true;
            app->pref_ProxyAddress = "proxy.example:3128";
            quitWhenDue.start();
            window->Option_ProxyPassword()->setText("s3cret");
        };
        guard.start(60000);
        EXPECT_EQ(app->run(), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - quitAsked,
                  std::chrono::milliseconds(AppConfig::kSecretStoreWaitMs + 3000));
        if (c.storeAnswerMs != kNever) {
            EXPECT_EQ(secrets->secret(service, key), "s3cret");
        }
        GuiProbe::processEvents();
        app.reset();
        auto doc = savedPrefs(file("prefs.xml"));
        plistDict& root = *doc->root();
        EXPECT_EQ(root.GetInteger("MainWindowWidth", -1), 900);
        EXPECT_EQ(root.GetInteger("MainWindowHeight", -1), 700);
        EXPECT_EQ(root.GetBoolean("ProxyPasswordNotKept", false), c.storeAnswerMs == kNever);
        EXPECT_EQ(readFile(file("prefs.xml")).find("s3cret"), std::string::npos);
    }
}

// The display lost within the quiet time after a password edit, while the window is open: the
// pending save skips the store, whose answer would come too late, and the file says that the
// store may hold another password than the one typed; the store keeps the old one.
TEST_F(AppPreferencesWrites, ADisplayLostRightAfterAPasswordEditSaysTheStoreMayHoldAnother) {
    secrets->write(service, key, "old-pass");
    storePrefs(
        "<key>ProxyEnabled</key>\n<true/>\n"
        "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n");
    const int writes = secrets->writes;
    installMainWindow();
    bool lost = false;
    QTimer editWhenKnown;
    editWhenKnown.setInterval(10);
    QObject::connect(&editWhenKnown, &QTimer::timeout, [&] {
        if (!app->pref_ProxyPassword.equalsExact("old-pass")) return;
        editWhenKnown.stop();
        pf::ImplicitInstance<class Window7>::existing()->Option_ProxyPassword()->setText(
            "new-pass");
        // What the toolkit says when the X server has gone, before it ends the process.
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        lost = true;
        app->quit(0);
    });
    counting->afterOpen = [&] { editWhenKnown.start(); };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { app->quit(9); });
    guard.start(20000);
    EXPECT_EQ(app->run(), 0);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(savedPrefs(file("prefs.xml"))->root()->GetBoolean("ProxyPasswordNotKept", false));
    EXPECT_EQ(secrets->writes, writes);
    EXPECT_EQ(secrets->secret(service, key), "old-pass");
    app.reset();
    EXPECT_TRUE(savedPrefs(file("prefs.xml"))->root()->GetBoolean("ProxyPasswordNotKept", false));
    EXPECT_EQ(readFile(file("prefs.xml")).find("new-pass"), std::string::npos);
}

// A change after the quit's save (or with no quit at all) is written when the object ends.
TEST_F(AppPreferencesWrites, TheEndOfTheApplicationObjectWritesAPendingChange) {
    start();
    closeWindow();
    app->pref_ProxyAddress = "late.example:3128";
    app->preferenceChanged();
    EXPECT_EQ(readFile(file("prefs.xml")).find("late.example"), std::string::npos);
    app.reset();
    EXPECT_EQ(savedPrefs(file("prefs.xml"))->root()->GetString("ProxyAddress"),
              "late.example:3128");
}

// What reads the file itself writes a pending change first: the stored value is the changed one.
TEST_F(AppPreferencesWrites, ReadingTheFileWritesAPendingChangeFirst) {
    start();
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    app->pref_CurrentDetailPanelId = "statistics";
    app->preferenceChanged();
    app->loadPreferences();
    EXPECT_EQ(app->pref_CurrentDetailPanelId, "statistics");
    EXPECT_FALSE(app->preferencesSavePending());
    EXPECT_EQ(savedPrefs(file("prefs.xml"))->root()->GetString("CurrentDetailPanelId"),
              "statistics");
    // So does a start of the same object.
    closeWindow();
    app->pref_ProxyUsername = "ann";
    app->preferenceChanged();
    start();
    EXPECT_EQ(app->pref_ProxyUsername, "ann");
}

TEST_F(AppPreferences, ThePasswordLivesInTheSecretStoreNotInTheFile) {
    start();
    app->pref_ProxyEnabled = true;
    app->pref_ProxyAddress = "proxy.example:3128";
    app->pref_ProxyUsername = "ann";
    app->pref_ProxyPassword = "s3cret<&>";
    app->preferenceChanged();
    ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    EXPECT_EQ(secrets->secret(service, key), "s3cret<&>");
    EXPECT_EQ(readFile(file("prefs.xml")).find("s3cret"), std::string::npos);
    EXPECT_EQ(savedPrefs(file("prefs.xml"))->root()->GetType("ProxyPassword"), "string");
    EXPECT_EQ(savedPrefs(file("prefs.xml"))->root()->GetString("ProxyPassword"), "");

    // Saving again without a change does not touch the store; the next start reads it back.
    const int writes = secrets->writes;
    closeWindow();
    EXPECT_EQ(secrets->writes, writes);
    app.reset();
    start();
    EXPECT_TRUE(apptest::waitUntil([&] { return app->pref_ProxyPassword == "s3cret<&>"; }));

    // An emptied password leaves the store.
    app->pref_ProxyPassword = "";
    app->preferenceChanged();
    ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    EXPECT_FALSE(secrets->has(service, key));
}

// Keystrokes in the password field against a store that answers a write when told: a burst gives
// one write of its last password; changes while a write is under way give one more write, of the
// newest password, and none when it is back to the one under way.
TEST_F(AppPreferencesWrites, ABurstOfChangesGivesOneStoreWriteOfTheLastPassword) {
    start();
    app->pref_ProxyEnabled = true;
    app->pref_ProxyAddress = "proxy.example:3128";
    app->preferenceChanged();
    ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    ASSERT_EQ(secrets->reads, 1);
    secrets->writeAnswerAfterMs = pf::testsupport::MemorySecretStore::kNever;
    const int saves = counting->saves;
    auto type = [&](const char* password) {
        app->pref_ProxyPassword = password;
        app->preferenceChanged();
    };
    type("s");
    type("s3");
    type("s3c");
    EXPECT_EQ(secrets->writes, 0);
    ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    EXPECT_EQ(secrets->writes, 1);
    EXPECT_EQ(secrets->writesUnderWay, 1);
    for (const char* password : {"s3cr", "s3cre", "s3cret"}) {
        type(password);
        ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    }
    EXPECT_EQ(secrets->writes, 1);
    EXPECT_EQ(counting->saves, saves + 4);
    secrets->answerHeldWrites();
    EXPECT_EQ(secrets->secret(service, key), "s3c");
    EXPECT_EQ(secrets->writes, 2);
    secrets->answerHeldWrites();
    EXPECT_EQ(secrets->secret(service, key), "s3cret");
    EXPECT_EQ(secrets->writesUnderWay, 0);

    for (const char* password : {"other", "s3cret", "other"}) {
        type(password);
        ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    }
    EXPECT_EQ(secrets->writes, 3);
    secrets->answerHeldWrites();
    EXPECT_EQ(secrets->writes, 3);
    EXPECT_EQ(secrets->writesUnderWay, 0);
    EXPECT_EQ(secrets->secret(service, key), "other");
    EXPECT_EQ(secrets->removes, 0);
    EXPECT_FALSE(app->proxyPasswordNotKept());
}

// The store may take seconds to answer: it is asked only when a proxy is set, and only once the
// window has been painted.
TEST_F(AppPreferences, TheStoreIsAskedOnlyForAProxyAndAfterTheFirstPaint) {
    secrets->write(service, key, "stored");
    const int before = secrets->reads;
    start();
    apptest::waitUntil([] { return false; }, 300);
    EXPECT_EQ(secrets->reads, before) << "asked without a proxy";
    EXPECT_EQ(app->pref_ProxyPassword, "");
    closeWindow();
    app.reset();

    storePrefs(
        "<key>ProxyEnabled</key>\n<true/>\n"
        "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n");
    start();
    EXPECT_EQ(secrets->reads, before) << "asked before the window was painted";
    EXPECT_TRUE(apptest::waitUntil([&] { return secrets->reads == before + 1; }));
    EXPECT_EQ(app->pref_ProxyPassword, "stored");
}

// A store that never answers: the window comes at once, and what waits for the password goes on
// after the bounded wait, without it.
TEST_F(AppPreferences, AStoreThatNeverAnswersDelaysNeitherTheWindowNorForever) {
    secrets->write(service, key, "stored");
    secrets->answerAfterMs = pf::testsupport::MemorySecretStore::kNever;
    storePrefs(
        "<key>ProxyEnabled</key>\n<true/>\n"
        "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n");
    start();
    // The start asked nothing of the store, so waited for nothing: however long a loaded machine
    // takes to start, the store's wait is not in it.
    EXPECT_EQ(secrets->reads, 0);
    ASSERT_TRUE(apptest::waitUntil([&] { return secrets->reads == 1; }));
    const auto asked = std::chrono::steady_clock::now();
    bool known = false;
    app->whenProxyPasswordKnown([&] { known = true; });
    EXPECT_FALSE(known);
    EXPECT_TRUE(apptest::waitUntil([&] { return known; }, AppConfig::kSecretStoreWaitMs + 10000));
    // The store's wait, timed from its asking, with room for a loaded machine and the sanitizers.
    EXPECT_LT(std::chrono::steady_clock::now() - asked,
              std::chrono::milliseconds(AppConfig::kSecretStoreWaitMs + 3000));
    EXPECT_EQ(app->pref_ProxyPassword, "");
    EXPECT_TRUE(app->proxyPasswordNotKept());
    // Nothing waits a second time.
    bool again = false;
    app->whenProxyPasswordKnown([&] { again = true; });
    EXPECT_TRUE(again);
}

// A password the store holds but this run never asked for is not removed by a save.
TEST_F(AppPreferences, AnUnaskedStoreKeepsItsPassword) {
    secrets->write(service, key, "stored");
    start();
    app->preferenceChanged();
    closeWindow();
    EXPECT_EQ(secrets->secret(service, key), "stored");
}

TEST_F(AppPreferences, AClearPasswordOfAnOldFileMovesToTheStore) {
    storePrefs("<key>ProxyPassword</key>\n<string>old&lt;pw&gt;</string>\n");
    start();
    EXPECT_EQ(app->pref_ProxyPassword, "old<pw>");
    EXPECT_EQ(secrets->reads, 0);  // the file's value wins
    closeWindow();
    EXPECT_EQ(secrets->secret(service, key), "old<pw>");
    EXPECT_EQ(readFile(file("prefs.xml")).find("old"), std::string::npos);
}

TEST_F(AppPreferences, WithoutASecretStoreThePasswordLivesForTheSessionOnly) {
    secrets->available = false;
    storePrefs("<key>ProxyPassword</key>\n<string>old</string>\n");
    start();
    EXPECT_EQ(app->pref_ProxyPassword, "old");
    app->pref_ProxyPassword = "new";
    app->preferenceChanged();
    GuiProbe::processEvents();
    app->preferenceChanged();
    GuiProbe::processEvents();
    EXPECT_EQ(secrets->writes, 1);  // tried once, then this run keeps it to itself
    EXPECT_EQ(app->pref_ProxyPassword, "new");
    closeWindow();
    EXPECT_EQ(readFile(file("prefs.xml")).find("new"), std::string::npos);
    EXPECT_EQ(readFile(file("prefs.xml")).find("old"), std::string::npos);
    app.reset();
    start();
    EXPECT_EQ(app->pref_ProxyPassword, "");
}

TEST_F(AppPreferences, AStoreThatCouldNotBeReadIsNotWrittenThisRun) {
    secrets->available = false;
    storePrefs(
        "<key>ProxyEnabled</key>\n<true/>\n"
        "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n");
    start();
    ASSERT_TRUE(apptest::waitUntil([&] { return secrets->reads == 1; }));
    app->pref_ProxyPassword = "new";
    app->preferenceChanged();
    closeWindow();
    // What the store may hold is not overwritten; the password stays out of the file.
    EXPECT_EQ(secrets->writes, 0);
    EXPECT_EQ(secrets->removes, 0);
    EXPECT_EQ(app->pref_ProxyPassword, "new");
    EXPECT_EQ(readFile(file("prefs.xml")).find("new"), std::string::npos);
}

// A save after the window has closed (a change written at the object's end, say) keeps the
// bounds the window had last, not those it opened with.
TEST_F(AppPreferences, ASaveAfterTheWindowHasClosedWritesItsLastBounds) {
    start();
    pf::Ref<class Window7> window = pf::ImplicitInstance<class Window7>::existing();
    ASSERT_TRUE(window);
    window->setWidth(900);
    window->setHeight(700);
    closeWindow();
    ASSERT_TRUE(window->isClosed());
    std::filesystem::remove(file("prefs.xml"));
    app->pref_ProxyAddress = "late.example:3128";
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    auto doc = savedPrefs(file("prefs.xml"));
    plistDict& root = *doc->root();
    EXPECT_EQ(root.GetString("ProxyAddress").str(), "late.example:3128");
    EXPECT_EQ(root.GetInteger("MainWindowWidth", -1), 900);
    EXPECT_EQ(root.GetInteger("MainWindowHeight", -1), 700);
}

// The window moved away from where it opened, that place saved, then moved back: the move back
// is saved too, so that a kill after it leaves the last place in the file, not the one between.
TEST_F(AppPreferences, AMoveBackToWhereTheWindowOpenedIsSaved) {
    start();
    pf::Ref<class Window7> window = pf::ImplicitInstance<class Window7>::existing();
    ASSERT_TRUE(window);
    // In one step, as a window manager places a window.
    const auto moveTo = [&](int left, int top) {
        window->setBounds(left, top, 640, 560);
        ASSERT_TRUE(apptest::waitUntil([&] { return app->preferencesSavePending(); }));
        ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
    };
    const auto savedPlace = [&] {
        auto doc = savedPrefs(file("prefs.xml"));
        return std::pair(doc->root()->GetInteger("MainWindowLeft", -1),
                         doc->root()->GetInteger("MainWindowTop", -1));
    };
    moveTo(100, 90);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(savedPlace(), std::pair(100, 90));
    moveTo(16, 48);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(savedPlace(), std::pair(16, 48));
}

// Saves of the preferences that fail: prefs.xml a link into a folder that cannot be written, or
// a disk that takes no more (also for a file longer than the stream's buffer). The first one says
// so, naming the file and the cause; the others of the run, the quit's included, say nothing
// more. A clear password in the file makes the first the start's save that takes it out: said at
// once, as the password stays in the file.
TEST_F(AppPreferences, AFailedSaveSaysSoOnceARunWithTheFileAndTheCause) {
    struct Case {
        const char* name;
        bool readOnlyFolder;  // else a file size limit
        bool clearPassword;   // the file holds one
        rlim_t sizeLimit;
        std::size_t addressLength;
        const char* cause;
    };
    const Case cases[] = {
        {"a link into a read-only folder", true, false, 0, 0, "Permission denied"},
        {"a disk that takes no more", false, false, 64, 0, "File too large"},
        {"a disk that takes no more, a file of 40000 bytes", false, false, 4096, 40000,
         "File too large"},
        {"a link into a read-only folder, a clear password", true, true, 0, 0, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string elsewhere = svtest::makeTempDir("prefs-elsewhere");
        std::filesystem::remove(file("prefs.xml"));
        if (c.readOnlyFolder) {
            writeFile(elsewhere + "/prefs.xml",
                      prefsFile(c.clearPassword ? "<key>ProxyPassword</key>\n<string>old</string>\n"
                                                : ""));
            std::filesystem::create_symlink(elsewhere + "/prefs.xml", file("prefs.xml"));
            std::filesystem::permissions(elsewhere, std::filesystem::perms(0555));
        }
        const std::string unsaved =
            "Unable to save the file " + file("prefs.xml") + " (" + c.cause + ")";
        {
            svtest::PermissionsEnforced enforced;
            start();
            if (c.clearPassword) {
                ASSERT_EQ(dialogs->messages().size(), 1u);
                EXPECT_EQ(dialogs->messages()[0].str(), unsaved);
                EXPECT_EQ(secrets->secret(service, key), "old");
            } else {
                EXPECT_TRUE(dialogs->messages().empty());
            }
            std::unique_ptr<svtest::FileSizeLimit> limit;
            if (!c.readOnlyFolder) {
                limit = std::make_unique<svtest::FileSizeLimit>(c.sizeLimit);
                ASSERT_TRUE(limit->active());
            }
            // A change written a quiet time after it, then one that the quit writes.
            if (c.addressLength) app->pref_ProxyAddress = std::string(c.addressLength, 'p');
            app->pref_CurrentLanguageID = "FR";
            app->preferenceChanged();
            ASSERT_TRUE(apptest::waitForPreferencesWrite(*app));
            app->pref_CurrentLanguageID = "DE";
            app->preferenceChanged();
            closeWindow();
        }
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].str(), unsaved);
        EXPECT_EQ(readFile(file("prefs.xml")).find("<string>FR</string>"), std::string::npos);
        EXPECT_EQ(readFile(file("prefs.xml")).find("<string>DE</string>"), std::string::npos);
        app.reset();
        dialogs->clear();
        std::filesystem::permissions(elsewhere, std::filesystem::perms(0700));
    }
}

// Saves whose folder the disk could not sync after the rename: each file is in place, no save is
// reported failed, and the user is told once a run that a power cut may undo it. So for the save
// of every change, and for the one that moves a clear password out at the start.
TEST_F(AppPreferences, ASaveTheDiskDidNotConfirmIsInPlaceAndToldOnce) {
    struct FolderNotSynced {
        FolderNotSynced() {
            pf::DiskSync::setHook([](pf::DiskSync::Kind kind, const pf::String&) {
                return kind == pf::DiskSync::Kind::File ? 0 : EIO;
            });
        }
        ~FolderNotSynced() { pf::DiskSync::setHook({}); }
    };
    for (const bool clearPassword : {false, true}) {
        SCOPED_TRACE(clearPassword);
        writeFile(file("results.xml"), apptest::defaultResults());
        storePrefs(clearPassword ? "<key>ProxyPassword</key>\n<string>old</string>\n" : "");
        {
            FolderNotSynced notSynced;
            start();
            EXPECT_EQ(readFile(file("prefs.xml")).find("old"), std::string::npos);
            for (const char* language : {"FR", "DE"}) {
                app->pref_CurrentLanguageID = language;
                app->savePreferences();
                pf::DiskWorker::waitForAll();
                EXPECT_EQ(savedPrefs(file("prefs.xml"))->root()->GetString("CurrentLanguageID"),
                          language);
            }
            closeWindow();
        }
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].str(),
                  "The file " + file("prefs.xml") +
                      " was saved, but may not survive a power cut (Input/output error)");
        EXPECT_EQ(apptest::mode(file("prefs.xml")), 0600u);
        app.reset();
        dialogs->clear();
    }
}

TEST_F(AppPreferences, NoDataFolderNoFile) {
    writeFile(base + "/plain", "x");
    pf::KnownFolder::setApplicationDataPath(base + "/plain");
    start();
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    EXPECT_FALSE(exists(base + "/plain/StadixVantora"));
}

}  // namespace
