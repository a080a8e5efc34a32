/*
 * Runs the data-embedding generator, the program named by SV_EMBED_DATA_TOOL, as a separate
 * process on a temporary folder of small sources, and checks the C++ file it writes. Each source
 * becomes a string constant whose Base64 text decodes to the source with CR line ends. The
 * language table rows refer to one constant per distinct language file. A broken source must give
 * exit code 1, a "file:line: reason" message on stderr and no output text. The fixture writes
 * valid sources in SetUp; a test overwrites one with write() before calling runTool().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/TestEnvironment.h"

namespace {

const QByteArray kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<dict>\n";
const QByteArray kFooter = "</dict>\n</plist>\n";
const QByteArray kPlain = kHeader + "\t<key>a</key>\n\t<string>x</string>\n" + kFooter;

// Outcome of one generator run; generated stays empty when the tool writes no output file.
struct ToolRun {
    int exitCode;
    QString errors;
    QByteArray generated;
};

// Runs the generator on a folder holding matches.xml, results.xml, EN.xml and languages.tsv.
class EmbedTool : public testing::Test {
protected:
    // Every test starts from four valid sources; languages.tsv has the four columns identifier,
    // name, English name and file, and it points at EN.xml.
    void SetUp() override {
        dir_ = QString::fromStdString(svtest::makeTempDir("embed"));
        write("matches.xml", kPlain);
        write("results.xml", kPlain);
        write("EN.xml", kPlain);
        write("languages.tsv", "EN\tEnglish\tEnglish\tEN.xml\n");
    }

    // ASSERT_TRUE in a void helper only returns from the helper, so a failed open is reported but
    // the calling test keeps running.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir_ + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Arguments are the output file, then matches, results and the language table; EN.xml is
    // reached only through the table's fourth column.
    ToolRun runTool() {
        QProcess p;
        p.start(SV_EMBED_DATA_TOOL, {dir_ + "/out.cpp", dir_ + "/matches.xml",
                                     dir_ + "/results.xml", dir_ + "/languages.tsv"});
        // Waits at most 30 seconds; on a timeout the exit code and output read below belong to an
        // unfinished process.
        EXPECT_TRUE(p.waitForFinished(30000));
        ToolRun r{p.exitCode(), QString::fromUtf8(p.readAllStandardError()), {}};
        QFile out(dir_ + "/out.cpp");
        // out.cpp is read only if it exists, so a refused run leaves generated empty.
        if (out.open(QIODevice::ReadOnly)) r.generated = out.readAll();
        return r;
    }

    QString dir_;
};

// The decoded text of one generated constant.
QByteArray constantOf(const QByteArray& generated, const QString& name) {
    // Matches "name =" followed by one or more adjacent string literals, possibly on several
    // lines, up to the ";". The capture keeps the quotes and the whitespace between literals; both
    // are removed before Base64 decoding. An absent constant gives an empty array.
    const QRegularExpression re(name + R"( =((?:\s*"[^"]*")+);)");
    const auto m = re.match(QString::fromUtf8(generated));
    if (!m.hasMatch()) return {};
    QString b64 = m.captured(1);
    b64.remove(QRegularExpression(R"([\s"])"));
    return QByteArray::fromBase64(b64.toLatin1());
}

TEST_F(EmbedTool, WritesEveryConstantForGoodSources) {
    const ToolRun r = runTool();
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // Worked example: the four header lines become CR-separated without their final newline; the
    // "\r" that starts the body is the one after "<dict>". The TAB before each body line is
    // dropped, and a CR follows every line, "</plist>" included.
    EXPECT_EQ(constantOf(r.generated, "MatchesData"),
              kHeader.left(kHeader.size() - 1).replace('\n', '\r') +
                  "\r<key>a</key>\r<string>x</string>\r</dict>\r</plist>\r");
    // Unlike the matches, the results constant has no CR after "</plist>".
    EXPECT_TRUE(constantOf(r.generated, "ResultsData").endsWith("</dict>\r</plist>"));
    // The single table row refers to the constant generated for EN.xml.
    EXPECT_TRUE(r.generated.contains(R"({"EN", "English", "English", kLanguageFile0})"));
}

// A text over two lines and a text with a trailing blank, in the language file, whose TAB
// indentation the tool keeps.
TEST_F(EmbedTool, KeepsTextsOverTwoLinesAndTrailingBlanks) {
    write("EN.xml", kHeader +
                        "\t<key>Stages</key>\n"
                        "\t<dict>\n"
                        "\t\t<key>R_8</key>\n"
                        "\t\t<string>Kolo z 16\n"
                        "\t\t</string>\n"
                        "\t\t<key>R_4</key>\n"
                        "\t\t<string>Arena </string>\n"
                        "\t</dict>\n" +
                        kFooter);
    const ToolRun r = runTool();
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // 14 source lines plus the empty piece after the final CR give 15: indices 0 to 3 are the
    // header, 4 and 5 are the Stages key and dict, and 13 is "</plist>".
    const QList<QByteArray> lines = constantOf(r.generated, "kLanguageFile0").split('\r');
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[6], "\t\t<key>R_8</key>");
    EXPECT_EQ(lines[7], "\t\t<string>Kolo z 16");
    // The continuation line of the two-line text loses its indentation, while the text's first
    // line keeps its TABs.
    EXPECT_EQ(lines[8], "</string>");
    EXPECT_EQ(lines[10], "\t\t<string>Arena </string>");
    EXPECT_EQ(lines[11], "\t</dict>");
    EXPECT_EQ(lines[14], "");
}

TEST_F(EmbedTool, WritesOneConstantPerLanguageFile) {
    // Two rows that name the same file.
    write("languages.tsv", "EN\tEnglish\tEnglish\tEN.xml\nCZ\tČesky\tCzech\tEN.xml\n");
    const ToolRun r = runTool();
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // Both rows share kLanguageFile0; no second constant is generated for a file already embedded.
    EXPECT_FALSE(r.generated.contains("kLanguageFile1"));
    // The second row's name appears in its escaped form inside the generated string literal.
    EXPECT_TRUE(r.generated.contains(R"({"CZ", "\304\214esky", "Czech", kLanguageFile0})"));
}

// One refusal case: a case name, the file to overwrite, its new content and the expected message
// tail.
struct BadSource {
    const char* name;
    const char* file;
    QByteArray content;
    const char* message;  // what stderr must hold after the file's path
};

// Makes gtest print a parameter by its case name rather than by its bytes.
void PrintTo(const BadSource& b, std::ostream* os) {
    *os << b.name;
}

// Runs each refusal case on the same folder setup as the tests above.
class EmbedToolRefuses : public EmbedTool, public testing::WithParamInterface<BadSource> {};

TEST_P(EmbedToolRefuses, ABrokenSource) {
    write(GetParam().file, GetParam().content);
    const ToolRun r = runTool();
    EXPECT_EQ(r.exitCode, 1);
    // The message must directly follow the file name, e.g. "matches.xml:5: one element per line".
    EXPECT_TRUE(r.errors.contains(QString(GetParam().file) + GetParam().message))
        << r.errors.toStdString();
    EXPECT_TRUE(r.generated.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbedToolRefuses,
    testing::Values(BadSource{"TwoElementsOnALine", "matches.xml",
                              kHeader + "\t<key>a</key><string>x</string>\n" + kFooter,
                              ":5: one element per line"},
                    BadSource{"IndentedWithSpaces", "matches.xml",
                              kHeader + "  <key>a</key>\n  <string>x</string>\n" + kFooter,
                              ":5: expected one element, indented with TABs only"},
                    BadSource{"EmptyLine", "results.xml",
                              kHeader + "\n\t<key>a</key>\n\t<string>x</string>\n" + kFooter,
                              ":5: expected one element, indented with TABs only"},
                    BadSource{"MismatchedTags", "results.xml",
                              kHeader + "\t<key>a</key>\n\t<string>x</strin>\n" + kFooter, ":6: "},
                    BadSource{"OldDoctype", "EN.xml",
                              QByteArray(kPlain).replace("Apple//", "Apple Computer//"),
                              ":2: header line must be"},
                    BadSource{"CarriageReturns", "EN.xml", QByteArray(kPlain).replace('\n', "\r\n"),
                              ": holds a carriage return"},
                    BadSource{"UnknownElement", "EN.xml",
                              kHeader + "\t<key>a</key>\n\t<foo>x</foo>\n" + kFooter,
                              ":6: unexpected element <foo>"},
                    BadSource{"ThreeColumns", "languages.tsv", "EN\tEnglish\tEN.xml\n",
                              ":1: expected four TAB-separated columns"},
                    BadSource{"IdentifierTwice", "languages.tsv",
                              "# table\nEN\tEnglish\tEnglish\tEN.xml\nen\tE\tE\tEN.xml\n",
                              ":3: identifier en twice"},
                    BadSource{"MissingLanguageFile", "languages.tsv",
                              "EN\tEnglish\tEnglish\tXX.xml\n",
                              ":1: language file XX.xml does not exist"}),
    [](const testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

}  // namespace
