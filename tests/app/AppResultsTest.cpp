#include <unistd.h>

#include <sys/inotify.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/DownloadRefusal.h"
#include "platform/core/Random.h"
#include "platform/io/DiskSync.h"
#include "platform/io/FileFaults.h"
#include "platform/io/PlistConverter.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/data/PlistNode.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

namespace {

using apptest::exists;
using apptest::listFolder;
using apptest::readFile;
using apptest::writeFile;
using Strings = std::vector<std::string>;

Strings messages(const pf::testsupport::ScriptedDialogs& d) {
    Strings out;
    for (const pf::String& m : d.messages())
        out.push_back(m.str());
    return out;
}

// Whether the bytes are UTF-8 throughout.
bool isUtf8(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString() ==
           bytes;
}

std::string join(const Strings& lines, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? sep : "") + lines[i];
    return out;
}

// A small results file, one element per line.
const Strings& validLines() {
    static const Strings lines = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
        "<plist version=\"1.0\">",
        "<dict>",
        "<key>Standing</key>",
        "<dict>",
        "<key>G_A</key>",
        "<array>",
        "<string>CZE</string>",
        "<string>GRE</string>",
        "</array>",
        "</dict>",
        "<key>TeamsStage2</key>",
        "<dict>",
        "<key>1A</key>",
        "<string>CZE</string>",
        "</dict>",
        "<key>MatchesResults</key>",
        "<array>",
        "<dict>",
        "<key>Events</key>",
        "<array>",
        "<dict>",
        "<key>Type</key>",
        "<string>T1S</string>",
        "</dict>",
        "</array>",
        "</dict>",
        "</array>",
        "</dict>",
        "</plist>",
    };
    return lines;
}

class AppResults : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start();
        dialogs->clear();
    }
    void download(const std::string& bytes) { writeFile(file("Results_01.plist"), bytes); }
};

TEST_F(AppResults, AResetWritesTheDefaultOverTheStoredResults) {
    download(join(validLines(), ""));
    ASSERT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(app->teamStage2->GetString("1A"), "CZE");
    app->resetResultsData();
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
    EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
    EXPECT_EQ(app->teamStage2->count(), 14);
    EXPECT_EQ(app->matchesResults->count(), 0);
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(AppResults, AResetThatCannotWriteTheDefaultSaysSoOnce) {
    download(join(validLines(), ""));
    ASSERT_TRUE(app->loadDownloadedResultsData());
    std::filesystem::remove(file("results.xml"));
    {
        svtest::FileSizeLimit limit(1024);  // the default results are larger
        ASSERT_TRUE(limit.active());
        app->resetResultsData();
    }
    EXPECT_EQ(dialogs->messages().size(), 1u);
    ASSERT_FALSE(dialogs->messages().empty());
    EXPECT_EQ(dialogs->messages()[0].str(), "error while creating default results data");
    EXPECT_EQ(listFolder(dataDir()), Strings{});
    // The trees keep what they held.
    EXPECT_EQ(app->teamStage2->GetString("1A"), "CZE");
}

TEST_F(AppResults, AStoredFileThatIsNoResultsFileIsKeptAsideAndTheDefaultLoaded) {
    closeWindow();
    app.reset();
    const std::string stored = "not a property list\n";
    writeFile(file("results.xml"), stored);
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(readFile(file("results.xml.bad")), stored);
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
    EXPECT_EQ(app->standing->count(), 4);
}

TEST_F(AppResults, AStoredResultsFileIsUsedAsItStands) {
    closeWindow();
    app.reset();
    writeFile(file("results.xml"), join(validLines(), "\n"));
    start();
    EXPECT_EQ(app->teamStage2->GetString("1A"), "CZE");
    EXPECT_EQ(app->matchesResults->count(), 1);
    EXPECT_FALSE(exists(file("results.xml.bad")));
}

TEST_F(AppResults, CleanUpRemovesOnlyTheTransientFiles) {
    for (const char* name : {"matches.xml", "language.xml", "Results_01.plist", "prefs.xml"})
        writeFile(file(name), "x");
    app->cleanUpFiles();
    pf::DiskWorker::waitForAll();
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
}

// ---- The download -------------------------------------------------------------------------------

struct RewriteCase {
    const char* name;
    std::string line;
    Strings pieces;
};

TEST(ResultsRewrite, EveryElementOnALineOfItsOwn) {
    const std::vector<RewriteCase> cases = {
        {"tags that follow each other are split",
         "<plist version=\"1.0\"><dict><key>A</key><string>b</string></dict></plist>",
         {"<plist version=\"1.0\">", "<dict>", "<key>A</key>", "<string>b</string>", "</dict>",
          "</plist>"}},
        {"a simple element with empty text stays whole",
         "<key>A</key><string></string>",
         {"<key>A</key>", "<string></string>"}},
        {"an empty dictionary gives two lines", "<dict></dict>", {"<dict>", "</dict>"}},
        {"an empty array gives two lines", "<array></array>", {"<array>", "</array>"}},
        {"closing tags after a string",
         "<string>x</string></array></dict></plist>",
         {"<string>x</string>", "</array>", "</dict>", "</plist>"}},
        {"self-closing tags stand alone",
         "<key>On</key><true/><array/>",
         {"<key>On</key>", "<true/>", "<array/>"}},
        {"tags apart by blanks stay together",
         "<key>A</key> \t<string>b</string>",
         {"<key>A</key> \t<string>b</string>"}},
        {"an element per line passes unchanged",
         "\t\t<string>b</string>",
         {"\t\t<string>b</string>"}},
        {"closing tags match in any letter case",
         "<string>x</string></DICT>",
         {"<string>x</string>", "</dict>"}},
        {"bytes are kept as they are",
         "<string>\xC3\xA9\xFF</string><key>k</key>",
         {"<string>\xC3\xA9\xFF</string>", "<key>k</key>"}},
        {"an empty line stays empty", "", {""}},
        {"a run of closing tags is cut at each",
         "<string>x</string></dict></dict></array></dict></plist>",
         {"<string>x</string>", "</dict>", "</dict>", "</array>", "</dict>", "</plist>"}},
        {"empty containers one inside the other",
         "<dict><array></array></dict>",
         {"<dict>", "<array>", "</array>", "</dict>"}},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(AppProbe::rewriteResultsLine(c.line), c.pieces) << c.name;
}

TEST_F(AppResults, AOneLineDownloadIsStoredOneElementPerLineAndLoaded) {
    download(join(validLines(), ""));
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(apptest::readLines(file("results.xml")), validLines());
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    EXPECT_EQ(app->standing->child("G_A")->GetString("0"), "CZE");
    EXPECT_EQ(app->matchesResults->index(0)->child("Events")->count(), 1);
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(AppResults, ADownloadWithAnElementPerLineComesOutTheSame) {
    Strings indented = validLines();
    for (std::size_t i = 4; i + 2 < indented.size(); ++i)
        indented[i] = "\t" + indented[i];
    download(join(indented, "\r\n") + "\r\n");
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(apptest::readLines(file("results.xml")), indented);
}

// The valid lines with the value element of TeamsStage2's "1A" replaced by `value`, and
// `more` after it.
Strings withTeam1A(const std::string& value, const Strings& more = {}) {
    Strings lines = validLines();
    const auto at = std::find(lines.begin(), lines.end(), "<key>1A</key>") + 1;
    *at = value;
    lines.insert(at + 1, more.begin(), more.end());
    return lines;
}

// A CDATA section is its text: in a download on one line or one element per line, and in the
// stored results it becomes.
TEST_F(AppResults, ACdataSectionIsTheTeamItHolds) {
    const std::string forms[] = {
        "<string><![CDATA[RUS]]></string>",
        "<string>R<![CDATA[U]]>S</string>",
        "<string><![CDATA[R]]><![CDATA[US]]></string>",
        "<string><![CDATA[]]>RUS<![CDATA[]]></string>",
    };
    for (const std::string& form : forms) {
        for (const char* separator : {"", "\n", "\r\n  "}) {
            SCOPED_TRACE(form + " apart by \"" + separator + "\"");
            download(join(withTeam1A(form), separator));
            ASSERT_TRUE(app->loadDownloadedResultsData());
            EXPECT_EQ(app->team1OfMatch(24, true).str(), "RUS");
            EXPECT_EQ(app->team1OfMatch(24, false).str(), "Russia");
            // Read again from the stored results.
            const plistDict* downloaded = app->teamStage2.get();
            AppProbe::loadResultsData(*app);
            EXPECT_NE(app->teamStage2.get(), downloaded);
            EXPECT_EQ(app->team1OfMatch(24, true).str(), "RUS");
            EXPECT_FALSE(exists(file("results.xml.bad")));
        }
    }
    // Stored as another writer left them.
    closeWindow();
    app.reset();
    writeFile(file("results.xml"), join(withTeam1A("<string><![CDATA[RUS]]></string>"), "  "));
    start();
    EXPECT_EQ(app->team1OfMatch(24, true).str(), "RUS");
    EXPECT_FALSE(exists(file("results.xml.bad")));
    EXPECT_TRUE(dialogs->messages().empty());
}

// The rewrite of a download never cuts a CDATA section, nor before one; one over lines goes on
// with the next line.
TEST(ResultsRewrite, ACdataSectionIsNeverCut) {
    const std::vector<std::pair<Strings, Strings>> cases = {
        {{"<key>A</key><string><![CDATA[x]]></string><key>B</key>"},
         {"<key>A</key>", "<string><![CDATA[x]]></string>", "<key>B</key>"}},
        {{"<string>a<![CDATA[<b><c></dict>]]><![CDATA[><]]>d</string></dict>"},
         {"<string>a<![CDATA[<b><c></dict>]]><![CDATA[><]]>d</string>", "</dict>"}},
        {{"<key>A</key><string><![CDATA[<a>", "<b></dict>", "<c>]]></string></dict><dict>"},
         {"<key>A</key>", "<string><![CDATA[<a>", "<b></dict>", "<c>]]></string>", "</dict>",
          "<dict>"}},
        {{"<dict><![CDATA[<a>]]><key>A</key>"}, {"<dict><![CDATA[<a>]]><key>A</key>"}},
    };
    for (const auto& [lines, pieces] : cases)
        EXPECT_EQ(AppProbe::rewriteResultsLines(lines), pieces) << lines[0];
}

// Sections whose markup the rewrite would have cut apart: the values are their texts, the tree is
// the file's.
TEST_F(AppResults, ADownloadWithMarkupInCdataSectionsKeepsItsTree) {
    download(join(
        withTeam1A("<string><![CDATA[RUS]]></string>",
                   {"<key>2B</key>", "<string><![CDATA[</string></dict><key>x</key>]]></string>",
                    "<key>1C</key>", "<string><![CDATA[a<b>", "<c></dict>]]></string>"}),
        "\n"));
    ASSERT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(app->teamStage2->count(), 3);
    EXPECT_EQ(app->teamStage2->GetString("1A"), "RUS");
    EXPECT_EQ(app->teamStage2->GetString("2B").str(), "</string></dict><key>x</key>");
    EXPECT_EQ(app->teamStage2->GetString("1C").str(), "a<b>\r<c></dict>\r");
    EXPECT_EQ(app->matchesResults->count(), 1);
}

// The valid lines with the declaration naming `encoding` and `team` for TeamsStage2's "1A".
Strings declaredWithTeam1A(const std::string& encoding, const std::string& team) {
    Strings lines = withTeam1A("<string>" + team + "</string>");
    lines[0] = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    return lines;
}

// The valid lines with `team` for TeamsStage2's "1A" under a declaration with a stray byte (a
// Latin-1 no-break space) where its blank belongs.
Strings strayInDeclarationWithTeam1A(const std::string& team) {
    Strings lines = declaredWithTeam1A("UTF-8", team);
    lines[0] =
        "<?xml version=\"1.0\"\xA0"
        "encoding=\"UTF-8\"?>";
    return lines;
}

// Whether the text is a property list that an XML reader takes.
bool isWellFormed(const std::string& text) {
    QString error;
    svtest::readPlist(QByteArray::fromStdString(text), &error);
    return error.isEmpty();
}

const std::string kCuracao =
    "Cura\xC3\xA7"
    "ao \xE2\x80\x93 \xC5\x92";

// A download in another encoding is read in it, and stored in UTF-8, declared so.
TEST_F(AppResults, ADownloadInAnotherEncodingIsStoredAsUtf8) {
    const std::string oneLine = join(declaredWithTeam1A("UTF-16", kCuracao), "");
    const struct {
        const char* name;
        std::string bytes;
        std::string team;
    } cases[] = {
        {"latin-1",
         join(declaredWithTeam1A("ISO-8859-1",
                                 "Cura\xE7"
                                 "ao"),
              "\n"),
         "Cura\xC3\xA7"
         "ao"},
        {"windows-1252",
         join(declaredWithTeam1A("windows-1252",
                                 "Cura\xE7"
                                 "ao \x96 \x8C"),
              "\r\n"),
         kCuracao},
        {"utf-16le", svtest::utf16WithMark(oneLine, true), kCuracao},
        {"utf-16be",
         svtest::utf16WithMark(join(declaredWithTeam1A("UTF-16", kCuracao), "\n"), false),
         kCuracao},
        {"latin-9",
         join(declaredWithTeam1A("ISO-8859-15",
                                 "Cura\xE7"
                                 "ao \xA4 \xBC"),
              "\n"),
         "Cura\xC3\xA7"
         "ao \xE2\x82\xAC \xC5\x92"},
        // Bytes that are not UTF-8 under its declaration: windows-1252, a hand edit's.
        {"windows-1252 under utf-8",
         join(declaredWithTeam1A("UTF-8",
                                 "Cura\xE7"
                                 "ao \x96 \xC5\x92"),
              "\n"),
         kCuracao},
        // Stored with a well-formed declaration.
        {"a stray byte in the declaration", join(strayInDeclarationWithTeam1A(kCuracao), "\n"),
         kCuracao},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        download(c.bytes);
        EXPECT_TRUE(app->loadDownloadedResultsData());
        EXPECT_EQ(app->teamStage2->GetString("1A").str(), c.team);
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
        const Strings stored = apptest::readLines(file("results.xml"));
        EXPECT_EQ(stored, declaredWithTeam1A("UTF-8", c.team));
        EXPECT_TRUE(isWellFormed(readFile(file("results.xml"))));
        app->resetResultsData();
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// A download whose bytes are not all UTF-16 lost text to U+FFFD: refused with the reason, the
// stored results untouched.
TEST_F(AppResults, ADownloadWithBytesThatAreNotItsUtf16IsRefusedWithTheReason) {
    const std::string stored = readFile(file("results.xml"));
    const std::string text = join(declaredWithTeam1A("UTF-16", kCuracao), "\n") + "\n";
    // "Cura#ao" with a high surrogate and no low one for the "#".
    std::string loneSurrogate =
        svtest::utf16WithMark(join(declaredWithTeam1A("UTF-16", "Cura#ao"), "\n"), false);
    loneSurrogate.replace(loneSurrogate.find(std::string("\0#", 2)), 2, "\xD8\x00", 2);
    const struct {
        const char* name;
        std::string bytes;
        const char* encoding;
    } cases[] = {
        {"a stray byte after the end", svtest::utf16WithMark(text, true) + "x", "UTF-16LE"},
        {"a lone surrogate", loneSurrogate, "UTF-16BE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        download(c.bytes);
        EXPECT_FALSE(app->loadDownloadedResultsData());
        EXPECT_EQ(readFile(file("results.xml")), stored);
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
        EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
        EXPECT_TRUE(app->downloadRefusal().kind == DownloadRefusal::Kind::EncodingNotWhole);
        EXPECT_EQ(app->downloadRefusal().file.str(), "");
        EXPECT_EQ(app->downloadRefusal().reason.str(), c.encoding);
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// A download in an encoding the program does not read is refused with the reason, which the
// next download forgets.
TEST_F(AppResults, ADownloadInAnEncodingThatCannotBeReadIsRefusedWithTheReason) {
    const std::string stored = readFile(file("results.xml"));
    download(join(declaredWithTeam1A("Shift_JIS", "\x83\x65"), "\n"));
    EXPECT_FALSE(app->loadDownloadedResultsData());
    EXPECT_EQ(readFile(file("results.xml")), stored);
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
    EXPECT_TRUE(app->downloadRefusal().kind == DownloadRefusal::Kind::EncodingNotRead);
    EXPECT_EQ(app->downloadRefusal().file.str(), "");
    EXPECT_EQ(app->downloadRefusal().reason.str(), "Shift_JIS");
    download("<html>gone</html>");
    EXPECT_FALSE(app->loadDownloadedResultsData());
    EXPECT_TRUE(app->downloadRefusal().kind == DownloadRefusal::Kind::None);
    EXPECT_TRUE(dialogs->messages().empty());
}

// Stored results in another encoding are read in it and left as they are; in one the program
// does not read, they are left as they are too, the default is used and the start says why.
TEST_F(AppResults, StoredResultsInAnotherEncodingAreReadOrLeftAlone) {
    closeWindow();
    app.reset();
    const std::string latin1 = join(declaredWithTeam1A("ISO-8859-1",
                                                       "Cura\xE7"
                                                       "ao"),
                                    "\n");
    writeFile(file("results.xml"), latin1);
    start();
    EXPECT_EQ(app->teamStage2->GetString("1A").str(),
              "Cura\xC3\xA7"
              "ao");
    EXPECT_EQ(readFile(file("results.xml")), latin1);
    EXPECT_TRUE(dialogs->messages().empty());
    closeWindow();
    app.reset();

    const std::string unread = join(declaredWithTeam1A("Shift_JIS", "\x83\x65"), "\n");
    writeFile(file("results.xml"), unread);
    start();
    EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
    EXPECT_EQ(app->standing->count(), 4);
    EXPECT_EQ(readFile(file("results.xml")), unread);
    EXPECT_FALSE(exists(file("results.xml.bad")));
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Unable to read the file " + file("results.xml") +
                  " (it is in the encoding Shift_JIS, which the program does not read)");
}

// Stored results whose bytes are not all of their encoding: the results as read (in UTF-8 those
// bytes as windows-1252), the original kept aside and the file written in UTF-8 at once, its
// declaration well-formed; one message names both. The next start reads the file as it was
// written, and says nothing.
TEST_F(AppResults, StoredResultsWithBytesNotOfTheirEncodingAreKeptAsideAndRewritten) {
    Strings undeclared = declaredWithTeam1A("UTF-8",
                                            "Cura\xE7"
                                            "ao");
    undeclared.erase(undeclared.begin());
    const std::string plainDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const struct {
        const char* name;
        std::string bytes;
        std::string team;
        const char* how;
        std::string firstLine;
    } cases[] = {
        {"latin-1 under utf-8",
         join(declaredWithTeam1A("UTF-8",
                                 "Cura\xE7"
                                 "ao \x96 \xC5\x92"),
              "\n"),
         kCuracao, " are not UTF-8: they were read as windows-1252", plainDeclaration},
        {"latin-1 under none", join(undeclared, "\n"),
         "Cura\xC3\xA7"
         "ao",
         " are not UTF-8: they were read as windows-1252", undeclared[0]},
        {"utf-16 with a stray byte after the end",
         svtest::utf16WithMark(join(declaredWithTeam1A("UTF-16", kCuracao), "\n"), true) + "x",
         kCuracao, " are not UTF-16LE: they could not be read", plainDeclaration},
        {"a stray byte in the declaration",
         join(strayInDeclarationWithTeam1A("Cura\xC3\xA7"
                                           "ao"),
              "\n"),
         "Cura\xC3\xA7"
         "ao",
         " are not UTF-8: they were read as windows-1252", plainDeclaration},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeWindow();
        app.reset();
        std::filesystem::remove(file("results.xml.bad"));
        writeFile(file("results.xml"), c.bytes);
        dialogs->clear();
        start();
        EXPECT_EQ(app->teamStage2->GetString("1A").str(), c.team);
        EXPECT_EQ(readFile(file("results.xml.bad")), c.bytes);
        const std::string rewritten = readFile(file("results.xml"));
        EXPECT_TRUE(isUtf8(rewritten));
        EXPECT_NE(rewritten.find("<string>" + c.team + "</string>"), std::string::npos);
        EXPECT_EQ(rewritten.substr(rewritten.size() - 9), "</plist>\n");
        EXPECT_EQ(rewritten.substr(0, rewritten.find('\n')), c.firstLine);
        EXPECT_TRUE(isWellFormed(rewritten));
        EXPECT_EQ(messages(*dialogs),
                  Strings{"Some bytes of the file " + file("results.xml") + c.how +
                          ", and the original is kept as " + file("results.xml.bad")});

        closeWindow();
        app.reset();
        dialogs->clear();
        start();
        EXPECT_EQ(app->teamStage2->GetString("1A").str(), c.team);
        EXPECT_EQ(readFile(file("results.xml")), rewritten);
        EXPECT_FALSE(exists(file("results.xml.bad.2")));
        EXPECT_TRUE(dialogs->messages().empty());
    }
}

struct RefusedDownload {
    const char* name;
    std::string bytes;
};

TEST_F(AppResults, ARefusedDownloadLeavesTheStoredResultsUntouched) {
    const std::string valid = join(validLines(), "");
    std::string huge = join(validLines(), "\n");
    huge.insert(huge.find("<key>Standing"),
                "<key>Padding</key>\n<string>" + std::string(4194304, 'p') + "</string>\n");
    // The valid file with one of its three parts taken out or of another kind.
    auto without = [&valid](const std::string& part, const std::string& instead) {
        std::string text = valid;
        const std::size_t at = text.find(part);
        return at == std::string::npos ? std::string() : text.replace(at, part.size(), instead);
    };
    const std::string teams =
        "<key>TeamsStage2</key><dict><key>1A</key><string>CZE</string></dict>";
    const std::string standing =
        "<key>Standing</key><dict><key>G_A</key><array><string>CZE</string>"
        "<string>GRE</string></array></dict>";
    const std::vector<RefusedDownload> cases = {
        {"an HTML page", "<!DOCTYPE html>\n<html><body><h1>404 Not Found</h1></body></html>\n"},
        {"a truncated file", valid.substr(0, valid.size() / 2)},
        {"a binary property list", std::string("bplist00\xD1\x01\x02SabcSdef\x08\x0B", 20)},
        {"a binary property list in capitals", "BPLIST00<dict>\n</dict>\n</plist>\n"},
        {"a binary property list in mixed case", "bPlist00\n"},
        {"an empty file", ""},
        {"a property list without the results",
         "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n<key>Standing</key>\n"
         "<dict/>\n</dict>\n</plist>\n"},
        {"a file over 4 MiB", huge},
        {"no TeamsStage2", without(teams, "")},
        {"TeamsStage2 an array", without(teams, "<key>TeamsStage2</key><array/>")},
        {"no Standing", without(standing, "")},
        {"Standing a string", without(standing, "<key>Standing</key><string>x</string>")},
        {"no MatchesResults", without("<key>MatchesResults</key>", "<key>Other</key>")},
        {"MatchesResults a dict",
         without("<key>MatchesResults</key><array>", "<key>MatchesResults</key><dict>")},
    };
    const std::string stored = readFile(file("results.xml"));
    for (const RefusedDownload& c : cases) {
        download(c.bytes);
        EXPECT_FALSE(app->loadDownloadedResultsData()) << c.name;
        EXPECT_EQ(readFile(file("results.xml")), stored) << c.name;
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"}) << c.name;
        EXPECT_EQ(app->teamStage2->GetString("1A"), "1A") << c.name;
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// A valid download of exactly `size` bytes: the small results file with a padding entry.
std::string downloadOfSize(std::size_t size) {
    const std::string valid = join(validLines(), "\n") + "\n";
    const std::string open = "<key>Padding</key>\n<string>";
    const std::string close = "</string>\n";
    std::string text = valid;
    text.insert(text.find("<key>Standing"),
                open + std::string(size - valid.size() - open.size() - close.size(), 'p') + close);
    return text;
}

TEST_F(AppResults, TheDownloadCapIsFourMebibytesExactly) {
    download(downloadOfSize(4194305));
    EXPECT_FALSE(app->loadDownloadedResultsData());
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());

    const std::string atTheCap = downloadOfSize(4194304);
    ASSERT_EQ(atTheCap.size(), 4194304u);
    download(atTheCap);
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(app->teamStage2->GetString("1A"), "CZE");
    EXPECT_EQ(readFile(file("results.xml")).size(), 4194304u);
}

long statusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return -1;
}

// The download is read, rewritten and checked with at most two copies of its size in memory at
// once (one of them the results tree, which holds the long string), and the disk worker's own
// memory (its thread's allocations, a few hundred KiB).
TEST_F(AppResults, ADownloadAtTheCapIsAppliedWithinTwiceItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed blocks in quarantine";
#endif
    download(downloadOfSize(4194304));
    const long before = statusKiB("VmRSS:");
    // Resets the peak to the memory in use.
    std::ofstream reset("/proc/self/clear_refs");
    if (!(reset << "5" << std::flush)) GTEST_SKIP() << "the peak cannot be reset";
    ASSERT_TRUE(app->loadDownloadedResultsData());
    const long peak = statusKiB("VmHWM:") - before;
    EXPECT_LE(peak, 8192 + 512);
    EXPECT_EQ(app->teamStage2->GetString("1A"), "CZE");
}

// Cuts of a whole tournament's results, at points of interest and across the whole file.
TEST_F(AppResults, ADownloadCutShortIsRefusedWherever) {
    const std::string full = readFile(svtest::sourceDir() + "/tests/app/fixtures/FullResults.xml");
    ASSERT_GT(full.size(), 200000u);
    const std::size_t results = full.find("<key>MatchesResults</key>");
    ASSERT_NE(results, std::string::npos);
    const std::size_t firstGoal = full.find("<string>GS</string>", results);
    ASSERT_NE(firstGoal, std::string::npos);
    struct Cut {
        const char* name;
        std::size_t at;
    };
    std::vector<Cut> cuts = {
        {"before MatchesResults", results},
        {"inside the MatchesResults key", results + 10},
        {"after the MatchesResults key", results + 26},
        {"after the first goal of match 0", full.find("</dict>", firstGoal) + 7},
        {"inside the first goal's type tag", firstGoal + 3},
        {"inside the first goal's value", firstGoal + 9},
        {"inside the first goal's closing tag", firstGoal + 14},
        {"after the last match", full.rfind("</array>")},
        {"before the root's closing line", full.rfind("</dict>")},
        {"inside the root's closing line", full.rfind("</dict>") + 3},
        {"before the closing plist line", full.rfind("</plist>")},
        {"inside the closing plist line", full.rfind("</plist>") + 4},
        {"the last character off", full.size() - 2},
    };
    for (std::size_t k = 1; k < 64; ++k)
        cuts.push_back({"across the file", full.size() * k / 64});
    const std::string stored = readFile(file("results.xml"));
    for (const Cut& c : cuts) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.at));
        ASSERT_LT(c.at, full.size() - 1);
        download(full.substr(0, c.at));
        EXPECT_FALSE(app->loadDownloadedResultsData());
        EXPECT_EQ(readFile(file("results.xml")), stored);
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    }
    EXPECT_EQ(app->matchesResults->count(), 0);
    // The whole file, with or without its last line end, is taken.
    download(full.substr(0, full.size() - 1));
    EXPECT_TRUE(app->loadDownloadedResultsData());
    download(full);
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(app->matchesResults->count(), 31);
    EXPECT_TRUE(dialogs->messages().empty());
}

std::string fullResults() {
    return readFile(svtest::sourceDir() + "/tests/app/fixtures/FullResults.xml");
}

// The whole tournament on one line: every line end and tab taken out.
std::string compact(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
    return text;
}

// Every match's score and scorers as the window shows them.
Strings everyResult(class App& app) {
    Strings shown;
    for (int32_t m = 0; m < 31; ++m) {
        const pf::Array<pf::String> r = app.stringArrayResultsOfMatch(m, true);
        shown.push_back(r(0).str() + "|" + r(1).str());
    }
    return shown;
}

TEST_F(AppResults, TheWholeTournamentOnOneLineLoadsAsTheOriginal) {
    download(fullResults());
    ASSERT_TRUE(app->loadDownloadedResultsData());
    const Strings original = everyResult(*app);
    EXPECT_EQ(app->stringResultsOfMatch(30, 2, false), "1(4)");

    app->resetResultsData();
    const std::string oneLine = compact(fullResults());
    ASSERT_EQ(oneLine.find('\n'), std::string::npos);
    download(oneLine);
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(app->matchesResults->count(), 31);
    EXPECT_EQ(everyResult(*app), original);
    EXPECT_EQ(app->stringResultsOfMatch(30, 2, false), "1(4)");
    // Every tag on a line of its own: no line closes two elements.
    for (const std::string& line : apptest::readLines(file("results.xml"))) {
        const std::size_t close = line.find("</");
        EXPECT_TRUE(close == std::string::npos || line.find("</", close + 2) == std::string::npos)
            << line;
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// The four trees of the results in use.
std::string resultsTrees(class App& app) {
    return apptest::treeText(*app.globals) + apptest::treeText(*app.standing) +
           apptest::treeText(*app.teamStage2) + apptest::treeText(*app.matchesResults);
}

// The whole tournament laid out by other writers reads as the original, stored or downloaded.
TEST_F(AppResults, TheWholeTournamentInOtherLayoutsReadsAsTheOriginal) {
    download(fullResults());
    ASSERT_TRUE(app->loadDownloadedResultsData());
    const std::string original = resultsTrees(*app);
    const Strings shown = everyResult(*app);
    for (const auto& [name, text] : apptest::otherLayouts(fullResults())) {
        SCOPED_TRACE(name);
        app->resetResultsData();
        writeFile(file("results.xml"), text);
        AppProbe::loadResultsData(*app);
        EXPECT_EQ(readFile(file("results.xml")), text);
        EXPECT_EQ(resultsTrees(*app), original);
        EXPECT_EQ(everyResult(*app), shown);
        EXPECT_EQ(app->stringResultsOfMatch(30, 1, false).str(), "1(5)");
        EXPECT_EQ(app->stringResultsOfMatch(30, 2, false).str(), "1(4)");

        app->resetResultsData();
        download(text);
        EXPECT_TRUE(app->loadDownloadedResultsData());
        EXPECT_EQ(resultsTrees(*app), original);
        EXPECT_EQ(app->stringResultsOfMatch(30, 1, false).str(), "1(5)");
        // As the next start reads it.
        app->matchesResults = pf::make<plistDict>();
        AppProbe::loadResultsData(*app);
        EXPECT_EQ(resultsTrees(*app), original);
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// One blank line between two matches, by a hand edit or a text-mode transfer (CR CR LF): every
// match keeps its own results.
TEST_F(AppResults, ABlankLineBetweenTwoMatchesShiftsNoResults) {
    std::string text = fullResults();
    // The line end after the first match's "\t\t</dict>".
    const std::size_t firstMatchEnd =
        text.find("\n\t\t</dict>\n", text.find("<key>MatchesResults")) + 10;
    ASSERT_EQ(text.substr(firstMatchEnd - 9, 10), "\t\t</dict>\n");
    text.insert(firstMatchEnd, "\n");
    std::string crcrlf = fullResults();
    crcrlf.insert(firstMatchEnd, "\r\r");
    for (const std::string& form : {text, crcrlf}) {
        writeFile(file("results.xml"), form);
        AppProbe::loadResultsData(*app);
        EXPECT_EQ(app->matchesResults->count(), 31);
        EXPECT_EQ(app->stringResultsOfMatch(29, 1, false).str(), "1");
        EXPECT_EQ(app->stringResultsOfMatch(29, 2, false).str(), "2");
        EXPECT_EQ(app->stringResultsOfMatch(30, 1, false).str(), "1(5)");
        EXPECT_EQ(app->stringResultsOfMatch(30, 2, false).str(), "1(4)");
        EXPECT_EQ(app->stringArrayResultsOfMatch(1, false)(0).str(), "1");

        app->resetResultsData();
        download(form);
        EXPECT_TRUE(app->loadDownloadedResultsData());
        EXPECT_EQ(app->stringResultsOfMatch(30, 1, false).str(), "1(5)");
        EXPECT_EQ(app->stringResultsOfMatch(30, 2, false).str(), "1(4)");
        EXPECT_EQ(app->matchesResults->count(), 31);
        app->resetResultsData();
    }
}

// Laid out anew, a file whose elements are still not what the writer writes goes aside (stored)
// or is refused (downloaded), as before.
TEST_F(AppResults, AFileStillNotAsWrittenGoesAsideOrIsRefused) {
    const std::string full = fullResults();
    const std::size_t firstMatchEnd =
        full.find("\n\t\t</dict>\n", full.find("<key>MatchesResults")) + 11;
    auto changed = [&full](std::size_t at, std::size_t length, const std::string& instead) {
        return std::string(full).replace(at, length, instead);
    };
    const std::size_t goal = full.find("<string>GS</string>");
    const std::size_t teamKey = full.find("<key>Team</key>");
    const std::vector<std::pair<const char*, std::string>> forms = {
        {"an element with attributes", changed(goal, 8, "<string id=\"g\">")},
        {"text between two matches", changed(firstMatchEnd, 0, "\t\toops\n")},
        {"a stray closing tag between two matches", changed(firstMatchEnd, 0, "\t\t</dict>\n")},
        {"a key never closed", changed(teamKey, 15, "<key>Team")},
        {"two values under one key", changed(goal, 0, "<string>GP</string> ")},
    };
    const std::string stored = readFile(file("results.xml"));
    for (const auto& [name, text] : forms) {
        SCOPED_TRACE(name);
        ASSERT_NE(text, full);
        download(text);
        EXPECT_FALSE(app->loadDownloadedResultsData());
        EXPECT_EQ(readFile(file("results.xml")), stored);

        writeFile(file("results.xml"), text);
        AppProbe::loadResultsData(*app);
        EXPECT_EQ(readFile(file("results.xml.bad")), text);
        EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
        EXPECT_EQ(app->matchesResults->count(), 0);
        std::filesystem::remove(file("results.xml.bad"));
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// The stored file is the download rewritten one element per line, byte for byte as before: the
// writer's own form stays as it is, a compact one loses nothing but its joins.
TEST_F(AppResults, ADownloadIsStoredAsTheRewritingGivesIt) {
    download(fullResults());
    ASSERT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(readFile(file("results.xml")), fullResults());

    download(compact(fullResults()));
    ASSERT_TRUE(app->loadDownloadedResultsData());
    std::string unindented = fullResults();
    std::erase(unindented, '\t');
    EXPECT_EQ(readFile(file("results.xml")), unindented);

    // Blanks between elements: the line stays as it came.
    const std::string blanks = apptest::joinLines(fullResults(), "", " ");
    download(blanks);
    ASSERT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(readFile(file("results.xml")), blanks + "\n");
    EXPECT_EQ(app->stringResultsOfMatch(30, 1, false).str(), "1(5)");
}

// A compact download at the cap grows past it when each element goes on a line of its own.
TEST_F(AppResults, ACompactDownloadAtTheCapIsAcceptedAndReadWhole) {
    std::string text = compact(fullResults());
    const std::string open = "<key>Padding</key><string>";
    const std::string close = "</string>";
    const std::size_t at = text.find("<dict>") + 6;
    text.insert(
        at, open + std::string(4194304 - text.size() - open.size() - close.size(), 'p') + close);
    ASSERT_EQ(text.size(), 4194304u);
    download(text);
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_GT(readFile(file("results.xml")).size(), 4194304u);
    EXPECT_EQ(app->matchesResults->count(), 31);
    EXPECT_EQ(app->stringResultsOfMatch(30, 2, false), "1(4)");
    // Read again as the next start reads it: whole, not kept aside.
    app->matchesResults = pf::make<plistDict>();
    AppProbe::loadResultsData(*app);
    EXPECT_EQ(app->matchesResults->count(), 31);
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});

    // One byte more is refused before any rewriting.
    download(text + " ");
    EXPECT_FALSE(app->loadDownloadedResultsData());
    EXPECT_EQ(app->matchesResults->count(), 31);
    EXPECT_TRUE(dialogs->messages().empty());
}

// Nothing downloaded reaches the converter, whatever the letter case of its first bytes.
TEST_F(AppResults, NoDownloadGoesToTheConverter) {
    const std::string record = dataDir() + "/../converter-ran";
    const std::string script = dataDir() + "/../recording-converter";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\ntouch '" << record << "'\nexec plistutil \"$@\"\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    pf::PlistConverter::setProgram(script);
    for (const char* head : {"bplist00", "BPLIST00", "Bplist00", "bPLIST00"}) {
        download(std::string(head) + "\xD1\x01\x02SabcSdef\x08\x0B\n");
        EXPECT_FALSE(app->loadDownloadedResultsData()) << head;
    }
    pf::PlistConverter::setProgram("");
    EXPECT_FALSE(exists(record));
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
}

// Names of the files of the folder that were opened while `work` ran, once per opening.
Strings filesOpenedDuring(const std::string& folder, const std::function<void()>& work) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
    work();
    Strings names;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->len > 0) names.emplace_back(e->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    close(watch);
    return names;
}

// The document checked is the one in use: the stored file, put in place, is not read again.
TEST_F(AppResults, AnAcceptedDownloadIsNotReadAgainFromTheStoredResults) {
    for (const std::string& text : {fullResults(), compact(fullResults())}) {
        download(text);
        const Strings opened =
            filesOpenedDuring(dataDir(), [&] { EXPECT_TRUE(app->loadDownloadedResultsData()); });
        EXPECT_EQ(std::count(opened.begin(), opened.end(), "results.xml"), 0);
        EXPECT_EQ(std::count(opened.begin(), opened.end(), "Results_01.plist"), 1);
        EXPECT_EQ(app->matchesResults->count(), 31);
        EXPECT_EQ(app->stringResultsOfMatch(30, 2, false), "1(4)");
        EXPECT_EQ(app->teamStage2->GetString("1A"), "RUS");
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
        app->resetResultsData();
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// Every sync asked for while it lives, with what the file synced and the stored results held.
class SyncRecorder {
public:
    struct Sync {
        pf::DiskSync::Kind kind;
        std::string path;
        std::string content;
        std::string stored;
    };
    // A file's sync answers `answer`, a folder's `folderAnswer`.
    SyncRecorder(std::string results, bool answer, bool folderAnswer = true) {
        pf::DiskSync::setHook(
            [this, results, answer, folderAnswer](pf::DiskSync::Kind kind, const pf::String& path) {
                syncs.push_back({kind, path.str(),
                                 kind == pf::DiskSync::Kind::File ? readFile(path.str()) : "",
                                 readFile(results)});
                return (kind == pf::DiskSync::Kind::File ? answer : folderAnswer) ? 0 : EIO;
            });
    }
    ~SyncRecorder() { pf::DiskSync::setHook({}); }
    std::vector<Sync> syncs;
};

// The rewritten download is on the disk before it takes the place of the stored results, and the
// folder is synced once it has: a power cut leaves the old results or the new, never an empty file.
TEST_F(AppResults, ADownloadReachesTheDiskBeforeItReplacesTheResults) {
    const std::string before = readFile(file("results.xml"));
    {
        SyncRecorder recorder(file("results.xml"), true);
        download(join(validLines(), ""));
        EXPECT_TRUE(app->loadDownloadedResultsData());
        const auto& syncs = recorder.syncs;
        ASSERT_EQ(syncs.size(), 2u);
        EXPECT_EQ(syncs[0].kind, pf::DiskSync::Kind::File);
        EXPECT_EQ(syncs[0].path.rfind(file("Results_01.plist.temp."), 0), 0u) << syncs[0].path;
        EXPECT_EQ(syncs[0].content, join(validLines(), "\n") + "\n");
        EXPECT_EQ(syncs[0].stored, before);
        EXPECT_EQ(syncs[1].kind, pf::DiskSync::Kind::Folder);
        EXPECT_EQ(syncs[1].path, dataDir());
        EXPECT_EQ(syncs[1].stored, join(validLines(), "\n") + "\n");
    }
    EXPECT_EQ(app->teamStage2->GetString("1A").str(), "CZE");

    // A sync that fails: the download replaces nothing.
    const std::string stored = readFile(file("results.xml"));
    {
        SyncRecorder recorder(file("results.xml"), false);
        download(fullResults());
        EXPECT_FALSE(app->loadDownloadedResultsData());
        EXPECT_EQ(recorder.syncs.size(), 1u);
    }
    EXPECT_EQ(readFile(file("results.xml")), stored);
    EXPECT_EQ(app->teamStage2->GetString("1A").str(), "CZE");
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});

    EXPECT_TRUE(dialogs->messages().empty());

    // A folder sync that fails comes after the rename, which stands: the new results are the ones
    // in use, and the user is told, once a run, that a power cut may undo the save.
    for (const char* team : {"RUS", "CZE"}) {
        std::string rewritten;
        {
            SyncRecorder recorder(file("results.xml"), true, false);
            download(std::string(team) == "RUS" ? fullResults() : join(validLines(), ""));
            EXPECT_TRUE(app->loadDownloadedResultsData());
            ASSERT_EQ(recorder.syncs.size(), 2u);
            EXPECT_EQ(recorder.syncs[1].kind, pf::DiskSync::Kind::Folder);
            rewritten = recorder.syncs[0].content;
        }
        EXPECT_EQ(readFile(file("results.xml")), rewritten);
        EXPECT_EQ(app->teamStage2->GetString("1A").str(), team);
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
        EXPECT_EQ(messages(*dialogs), Strings{"The file " + file("results.xml") +
                                              " was saved, but may not survive a power cut "
                                              "(Input/output error)"});
    }
}

// A user's link at results.xml stays a link: the file it names gets the results, synced before
// it replaces the old ones, and nothing is left beside either.
TEST_F(AppResults, ADownloadKeepsAUsersLinkAtTheResults) {
    const std::string elsewhere =
        (std::filesystem::path(dataDir()).parent_path() / "elsewhere").string();
    std::filesystem::create_directories(elsewhere);
    std::filesystem::rename(file("results.xml"), elsewhere + "/results.xml");
    std::filesystem::create_symlink(elsewhere + "/results.xml", file("results.xml"));
    {
        SyncRecorder recorder(elsewhere + "/results.xml", true);
        download(join(validLines(), ""));
        EXPECT_TRUE(app->loadDownloadedResultsData());
        ASSERT_EQ(recorder.syncs.size(), 3u);
        EXPECT_EQ(recorder.syncs[1].kind, pf::DiskSync::Kind::File);
        EXPECT_EQ(recorder.syncs[1].path.rfind(elsewhere + "/results.xml.sv-work-", 0), 0u)
            << recorder.syncs[1].path;
        EXPECT_EQ(recorder.syncs[1].content, join(validLines(), "\n") + "\n");
        EXPECT_EQ(recorder.syncs[1].stored, apptest::defaultResults());
        EXPECT_EQ(recorder.syncs[2].kind, pf::DiskSync::Kind::Folder);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(file("results.xml")));
    EXPECT_EQ(readFile(elsewhere + "/results.xml"), join(validLines(), "\n") + "\n");
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    EXPECT_EQ(listFolder(elsewhere), Strings{"results.xml"});
    EXPECT_EQ(app->teamStage2->GetString("1A").str(), "CZE");

    EXPECT_TRUE(dialogs->messages().empty());

    // The folder of the file it names cannot be synced: the results are in place and in use, and
    // the user is told.
    {
        SyncRecorder recorder(elsewhere + "/results.xml", true, false);
        download(fullResults());
        EXPECT_TRUE(app->loadDownloadedResultsData());
        ASSERT_EQ(recorder.syncs.size(), 3u);
        EXPECT_EQ(recorder.syncs[2].kind, pf::DiskSync::Kind::Folder);
        EXPECT_EQ(recorder.syncs[2].path, elsewhere);
        EXPECT_EQ(readFile(elsewhere + "/results.xml"), recorder.syncs[1].content);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(file("results.xml")));
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    EXPECT_EQ(listFolder(elsewhere), Strings{"results.xml"});
    EXPECT_EQ(app->teamStage2->GetString("1A").str(), "RUS");
    EXPECT_EQ(messages(*dialogs), Strings{"The file " + file("results.xml") +
                                          " was saved, but may not survive a power cut "
                                          "(Input/output error)"});
}

// A reset whose folder the disk could not sync after the rename: the default results are in
// place and in use, and the user is told once a run.
TEST_F(AppResults, AResetTheDiskDidNotConfirmLoadsWhatItWrote) {
    download(join(validLines(), ""));
    ASSERT_TRUE(app->loadDownloadedResultsData());
    for (int reset = 0; reset < 2; ++reset) {
        SyncRecorder recorder(file("results.xml"), true, false);
        app->resetResultsData();
        ASSERT_EQ(recorder.syncs.size(), 2u);
        EXPECT_EQ(recorder.syncs[1].kind, pf::DiskSync::Kind::Folder);
    }
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
    EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
    EXPECT_EQ(app->teamStage2->count(), 14);
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    EXPECT_EQ(messages(*dialogs), Strings{"The file " + file("results.xml") +
                                          " was saved, but may not survive a power cut "
                                          "(Input/output error)"});
}

TEST_F(AppResults, NoDownloadChangesNothing) {
    EXPECT_FALSE(app->loadDownloadedResultsData());
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
    // A download that is a folder is refused as well, and removed.
    std::filesystem::create_directories(file("Results_01.plist"));
    EXPECT_FALSE(app->loadDownloadedResultsData());
    EXPECT_FALSE(exists(file("Results_01.plist")));
}

TEST_F(AppResults, AnObstacleAtTheDownloadTargetIsMovedOutOfTheWay) {
    std::filesystem::create_directories(file("Results_01.plist") + "/inside");
    ASSERT_FALSE(app->getDownloadedResultsFile().isNil());
    EXPECT_FALSE(exists(file("Results_01.plist")));
    EXPECT_TRUE(exists(file("Results_01.plist.bad") + "/inside"));
    download(join(validLines(), ""));
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(listFolder(dataDir()), (Strings{"Results_01.plist.bad", "results.xml"}));
}

// What follows the root element's end in a download is no part of the document and is not
// stored: the stored file ends with it, so that every XML reader takes the file.
TEST_F(AppResults, WhatFollowsTheDocumentInADownloadIsNotStored) {
    const std::string download0 = apptest::defaultResults();
    ASSERT_EQ(download0.substr(download0.size() - 8), "</plist>");
    const std::string body = download0.substr(0, download0.size() - 8);
    download(download0);
    ASSERT_TRUE(app->loadDownloadedResultsData());
    const std::string document = readFile(file("results.xml"));
    ASSERT_EQ(document.substr(document.size() - 9), "</plist>\n");
    const std::pair<const char*, std::string> cases[] = {
        {"words on lines after it", "</plist>\nThanks for using this mirror.\nBye\n"},
        {"words on its line", "</plist> Thanks for using this mirror.\n"},
        {"stray bytes", "</plist>\n\xA0\xFF\xFE\x01 \n"},
        {"a second document", "</plist>\n<plist version=\"1.0\"><dict></dict></plist>\n"},
        {"its tag in capitals", "</PLIST>\n<!-- after -->\n"},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        download(body + end);
        ASSERT_TRUE(app->loadDownloadedResultsData());
        EXPECT_EQ(readFile(file("results.xml")), document);
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    }
    // A closing tag of that name inside a CDATA section is text of its value.
    const std::string cdata = "<key>Note</key>\n<string><![CDATA[a\n</plist>\nb]]></string>\n";
    std::string withCdata = document;
    withCdata.insert(withCdata.find("<key>"), cdata);
    download(withCdata + "after\n");
    ASSERT_TRUE(app->loadDownloadedResultsData());
    EXPECT_EQ(readFile(file("results.xml")), withCdata);
}

TEST_F(AppResults, TheDownloadTargetAndItsRemoval) {
    ASSERT_FALSE(app->getDownloadedResultsFile().isNil());
    EXPECT_EQ(app->getDownloadedResultsFile()->AbsolutePath(), file("Results_01.plist"));
    EXPECT_FALSE(app->getDownloadedResultsFile()->Exists());
    download("partial");
    app->deleteDownloadedResultsData();
    // Removed on the disk worker: nothing waits for it.
    pf::DiskWorker::waitForAll();
    EXPECT_FALSE(exists(file("Results_01.plist")));
    app->deleteDownloadedResultsData();  // nothing there: nothing happens
}

TEST_F(AppResults, TheMirrorIsDrawnTwoInFiveForTheFirst) {
    AppConfig::setMirrors({{{"http", "127.0.0.1", 8001},
                            {"http", "127.0.0.1", 8002},
                            {"http", "127.0.0.1", 8003},
                            {"http", "127.0.0.1", 8004}}});
    const std::vector<std::pair<double, int>> draws = {
        {0.0, 8001}, {0.39, 8001}, {0.4, 8002},     {0.59, 8002},
        {0.6, 8003}, {0.8, 8004},  {0.99999, 8004},
    };
    for (const auto& [r, port] : draws) {
        pf::Random::setSource([r = r] { return r; });
        EXPECT_EQ(app->getUpdateUrl(), "http://127.0.0.1:" + std::to_string(port) +
                                           "/vantora/desktop/live/Results_01.plist")
            << r;
    }
    // Over many draws: about 40 % for the first, 20 % for each other.
    pf::Random::setSource({});
    AppConfig::restoreDefaults();
    std::array<int, 4> counts{};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const pf::String url = app->getUpdateUrl();
        ASSERT_FALSE(url.isEmpty());
        for (int m = 0; m < 4; ++m)
            if (url.equalsExact(AppConfig::mirrorUrl(m))) ++counts[m];
    }
    EXPECT_NEAR(counts[0] / double(n), 0.4, 0.02);
    for (int m = 1; m < 4; ++m)
        EXPECT_NEAR(counts[m] / double(n), 0.2, 0.02) << m;
    EXPECT_EQ(AppConfig::mirrorUrl(0),
              "https://mirror1.stadixvantora.example/vantora/desktop/live/Results_01.plist");
}

// A download that cannot be written where the results go (past a file-size limit, a full disk)
// is refused with the reason, the stored results untouched.
TEST_F(AppResults, ADownloadThatCannotBeWrittenIsRefusedWithTheReason) {
    const std::string stored = readFile(file("results.xml"));
    const std::string rewriting = file("Results_01.plist.temp");
    const struct {
        const char* name;
        bool fileSizeLimit;
        const char* reason;
    } cases[] = {
        {"file-size limit", true, "File too large"},
        {"full disk", false, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        download(fullResults());
        std::optional<svtest::FileSizeLimit> limit;
        if (c.fileSizeLimit) {
            limit.emplace(1024);  // the download is larger
            ASSERT_TRUE(limit->active());
        } else {
            pf::FileFaults::setHook([&](pf::FileFaults::Operation op, const pf::String& path) {
                return op == pf::FileFaults::Operation::Write && path.str().starts_with(rewriting)
                           ? ENOSPC
                           : 0;
            });
        }
        const bool loaded = app->loadDownloadedResultsData();
        limit.reset();
        pf::FileFaults::setHook({});
        EXPECT_FALSE(loaded);
        EXPECT_EQ(readFile(file("results.xml")), stored);
        EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
        EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
        EXPECT_TRUE(app->downloadRefusal().kind == DownloadRefusal::Kind::Unsaved);
        EXPECT_EQ(app->downloadRefusal().file.str(), file("results.xml"));
        EXPECT_EQ(app->downloadRefusal().reason.str(), c.reason);
    }
    download(fullResults());
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_TRUE(app->downloadRefusal().kind == DownloadRefusal::Kind::None);
    EXPECT_TRUE(dialogs->messages().empty());
}

}  // namespace
