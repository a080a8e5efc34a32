/*
 * Compares each embedded constant with its source file under app/data, line by line. expectLayout
 * checks the encoding (no BOM, no LF, valid UTF-8) and the CR-separated lines. It also checks the
 * fixed header, the text with leading TABs removed, and the indentation, which only the language
 * files keep. Further tests require strict Base64 without separators and that commas decode as
 * line breaks. They also check the language table's rows, order and case-insensitive lookup.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include "app/data/EmbeddedData.h"
#include "tests/app/data/PlistNode.h"

namespace {

using svtest::decodeEmbedded;
using svtest::readSourceFile;

const QByteArray kDoctype =
    R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">)";

// Removes only leading TABs; TABs or blanks later in the line are kept.
QByteArray stripTabs(QByteArray line) {
    while (line.startsWith('\t')) {
        line.remove(0, 1);
    }
    return line;
}

qsizetype leadingTabs(const QByteArray& line) {
    qsizetype n = 0;
    while (n < line.size() && line[n] == '\t') {
        ++n;
    }
    return n;
}

// Drops the empty piece after a final "\n", so a source ending in a newline yields as many lines
// as its decoded form.
QList<QByteArray> sourceLines(const QByteArray& source) {
    QList<QByteArray> lines = source.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

struct Layout {
    bool tabs;         // one TAB per nesting level, else none
    bool crAfterLast;  // a CR ends the last line too
};

// The decoded file holds the source's lines, one element per line, CR-separated, indented as the
// layout says; a text over several lines keeps its continuation lines unindented.
void expectLayout(const QByteArray& decoded, const QByteArray& source, Layout layout) {
    ASSERT_FALSE(decoded.isEmpty());
    EXPECT_FALSE(decoded.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(decoded.contains('\n'));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(decoded);
    EXPECT_FALSE(utf8.hasError());
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    // The final CR is what tells the two layouts apart.
    EXPECT_EQ(decoded.endsWith('\r'), layout.crAfterLast);

    QList<QByteArray> lines = decoded.split('\r');
    // Drops the empty piece that follows a final CR before the line counts are compared.
    if (layout.crAfterLast) lines.removeLast();
    const QList<QByteArray> src = sourceLines(source);
    ASSERT_EQ(lines.size(), src.size());

    // Six is the least a valid file can hold: four header lines, then "</dict>" and "</plist>".
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], R"(<?xml version="1.0" encoding="UTF-8"?>)");
    EXPECT_EQ(lines[1], kDoctype);
    EXPECT_EQ(lines[2], R"(<plist version="1.0">)");
    EXPECT_EQ(lines[3], "<dict>");
    EXPECT_EQ(lines.last(), "</plist>");

    // Elements whose text may run over several lines; while one is open, the following lines are
    // continuation lines.
    static const QRegularExpression opensText(R"(^<(string|integer|real|date|data)>)");
    qsizetype depth = 0;
    QByteArray openTag;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << (i + 1) << ": " << lines[i].toStdString());
        const QByteArray bare = stripTabs(lines[i]);
        EXPECT_EQ(bare, stripTabs(src[i]));
        // A continuation line must have no indentation and does not change the depth; the text
        // ends at the first line holding its closing tag.
        if (!openTag.isEmpty()) {
            EXPECT_EQ(leadingTabs(lines[i]), 0);
            if (bare.contains(openTag)) openTag.clear();
            continue;
        }
        // Closing tags decrement before the check and opening tags increment after it, so a
        // container and its closing tag sit at the same depth. "<plist>" does not count, so the
        // root "<dict>" has no TAB and its children have one.
        if (bare == "</dict>" || bare == "</array>") --depth;
        EXPECT_EQ(leadingTabs(lines[i]), layout.tabs ? depth : 0);
        if (bare == "<dict>" || bare == "<array>") ++depth;
        const auto m = opensText.match(QString::fromUtf8(bare));
        // An opening text tag without its closing tag on the same line starts a multi-line text,
        // e.g. "<string>Kolo z 16" opens "</string>".
        if (m.hasMatch() && !bare.contains("</" + m.captured(1).toUtf8() + ">")) {
            openTag = "</" + m.captured(1).toUtf8() + ">";
        }
    }
    // Every "<dict>" and "<array>" must be closed by the end of the file.
    EXPECT_EQ(depth, 0);
}

TEST(EmbeddedData, TournamentDataIsItsSourceWithoutIndentationAndCrAfterEveryLine) {
    expectLayout(decodeEmbedded(appdata::MatchesData), readSourceFile("app/data/matches.xml"),
                 {false, true});
}

TEST(EmbeddedData, DefaultResultsAreTheirSourceWithoutIndentationOrFinalCr) {
    const QByteArray decoded = decodeEmbedded(appdata::ResultsData);
    expectLayout(decoded, readSourceFile("app/data/results.xml"), {false, false});
    // 98 CRs with none after the last line means 99 lines, as the default results tests expect.
    EXPECT_EQ(decoded.count('\r'), 98);
}

TEST(EmbeddedData, EveryLanguageIsItsSourceIndentedWithTabsAndCrAfterEveryLine) {
    // Blank rows and rows starting with "#" are skipped; every other row must have four
    // TAB-separated columns.
    const QList<QByteArray> table = readSourceFile("app/data/languages/languages.tsv").split('\n');
    qsizetype row = 0;
    for (const QByteArray& line : table) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> cols = line.split('\t');
        ASSERT_EQ(cols.size(), 4);
        SCOPED_TRACE(line.toStdString());
        const appdata::LanguageData* lang = appdata::findLanguageData(cols[0].toStdString());
        ASSERT_NE(lang, nullptr);
        // The n-th data row of the table must be the n-th entry of languageTable(), counting no
        // skipped rows.
        EXPECT_EQ(lang, &appdata::languageTable()[static_cast<size_t>(row++)]);
        EXPECT_EQ(lang->name, cols[1].toStdString());
        EXPECT_EQ(lang->englishName, cols[2].toStdString());
        expectLayout(decodeEmbedded(lang->data),
                     readSourceFile("app/data/languages/" + QString::fromUtf8(cols[3])),
                     {true, true});
    }
    // The table source holds 27 data rows, one per language.
    EXPECT_EQ(row, 27);
}

// Every constant must be plain Base64 with no commas or line breaks and must decode under the
// strict flag, which fails on any stray character. The equality check shows that decodeEmbedded
// gives the same bytes on such input.
TEST(EmbeddedData, EveryConstantIsStrictBase64InOnePiece) {
    std::vector<std::string_view> texts = {appdata::MatchesData, appdata::ResultsData};
    for (const auto& lang : appdata::languageTable()) {
        texts.push_back(lang.data);
    }
    for (std::string_view t : texts) {
        const QByteArray b64(t.data(), static_cast<qsizetype>(t.size()));
        EXPECT_FALSE(b64.contains(','));
        EXPECT_FALSE(b64.contains('\r'));
        EXPECT_FALSE(b64.contains('\n'));
        const auto strict =
            QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(strict);
        EXPECT_EQ(*strict, decodeEmbedded(t));
    }
}

TEST(EmbeddedData, CommasDecodeAsLineBreaks) {
    // The decoding convention: a "," in the text counts as a CR, which Base64 skips.
    std::string withCommas(appdata::ResultsData);
    // Puts a comma after every 76 Base64 characters: the first at index 76, the next at 153, since
    // each inserted comma shifts the text by one.
    for (size_t i = 76; i < withCommas.size(); i += 77) {
        withCommas.insert(i, 1, ',');
    }
    EXPECT_EQ(decodeEmbedded(withCommas), decodeEmbedded(appdata::ResultsData));
}

// One expected language row: identifier, native name and English name.
struct TableRow {
    const char* id;
    const char* name;
    const char* englishName;
};

// The language table, in the order in which it is filled.
const TableRow kLanguageTable[] = {
    {"EN", "English", "English"},
    {"CZ", "Česky", "Czech"},
    {"DA", "Dansk", "Danish"},
    {"DE", "Deutsch", "German"},
    {"ES", "Español", "Spanish"},
    {"FR", "Français", "French"},
    {"HR", "Hrvatski", "Croatian"},
    {"IT", "Italiano", "Italian"},
    {"NL", "Nederlands", "Dutch"},
    {"NO", "Norsk", "Norwegian Bokmål"},
    {"PL", "Polski", "Polish"},
    {"PT", "Português", "Portuguese/Brazilian"},
    {"RO", "Română", "Romanian"},
    {"SVK", "Slovenčina", "Slovak"},
    {"DL", "Slovenščina", "Slovenian"},
    {"SV", "Svenska", "Swedish"},
    {"TR", "Türkçe", "Turkish"},
    {"VT", "Việt", "Vietnamese"},
    {"EL", "Ελληνικά", "Greek"},
    {"BG", "Български", "Bulgarian"},
    {"RU", "Русский", "Russian"},
    {"UK", "Українська", "Ukrainian"},
    {"KA", "ქართული", "Georgian"},
    {"HEB", "עברית", "Hebrew"},
    {"AR", "العربية", "Arabic"},
    {"CHS", "中文(简体)", "Chinese Simplified"},
    {"CHT", "中文(繁體)", "Chinese Traditional"},
};

TEST(LanguageTable, HoldsTheTwentySevenLanguagesInOrder) {
    const auto table = appdata::languageTable();
    // The count must match too, so an extra or missing language fails before the rows are
    // compared.
    ASSERT_EQ(table.size(), std::size(kLanguageTable));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(kLanguageTable[i].id);
        EXPECT_EQ(table[i].id, kLanguageTable[i].id);
        EXPECT_EQ(table[i].name, kLanguageTable[i].name);
        EXPECT_EQ(table[i].englishName, kLanguageTable[i].englishName);
        // Every row must carry a file, even a row sharing the English one.
        EXPECT_FALSE(table[i].data.empty());
    }
}

TEST(LanguageTable, FindsAnIdentifierIgnoringCase) {
    const auto table = appdata::languageTable();
    EXPECT_EQ(appdata::findLanguageData("EN"), &table[0]);
    EXPECT_EQ(appdata::findLanguageData("en"), &table[0]);
    // Mixed case finds the row as well; CHS is the 26th row, index 25.
    EXPECT_EQ(appdata::findLanguageData("Chs"), &table[25]);
    // The Slovenian row's identifier is DL.
    EXPECT_EQ(appdata::findLanguageData("DL")->englishName, "Slovenian");
}

TEST(LanguageTable, AnswersNothingForAnUnknownIdentifier) {
    EXPECT_EQ(appdata::findLanguageData("SL"), nullptr);  // the Slovenian file's own code
    EXPECT_EQ(appdata::findLanguageData(""), nullptr);
    // Lookup needs the whole identifier: neither a longer string starting with one nor a shorter
    // prefix matches.
    EXPECT_EQ(appdata::findLanguageData("ENG"), nullptr);
    EXPECT_EQ(appdata::findLanguageData("E"), nullptr);
}

}  // namespace
