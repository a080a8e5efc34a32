// Build-time generator of the embedded property lists.
//
//   sv_embed_data <output.cpp> <matches.xml> <results.xml> <languages.tsv>
//
// Reads the readable sources (LF line ends, TAB indentation), lays each one out as it is shipped
// and writes a C++ source with its Base64 text:
//   tournament data  no indentation, CR after every line
//   default results  no indentation, CR between lines, none after the last
//   language files   one TAB per nesting level, CR after every line
// The language table names, per identifier, the language's names and its file (relative to the
// table). Every file is checked: UTF-8, well-formed XML, the four header lines, one element per
// line. Any problem stops the build with "file:line: message".

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString& file, int line, const std::string& message) {
    std::string where = file.toStdString();
    if (line > 0) where += ":" + std::to_string(line);
    throw Failure(where + ": " + message);
}

enum class Indent { None, Tabs };

struct Layout {
    Indent indent;
    bool crAfterLast;
};

constexpr Layout kMatchesLayout{Indent::None, true};
constexpr Layout kResultsLayout{Indent::None, false};
constexpr Layout kLanguageLayout{Indent::Tabs, true};

const char* const kHeader[] = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" )",  // a prefix: the system id follows
    R"(<plist version="1.0">)",
    "<dict>",
};
constexpr int kHeaderLines = 4;

const char* const kScalarTypes[] = {"string", "integer", "real", "date", "data"};

QByteArray readSource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(path, 0, "cannot be read");
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) fail(path, 1, "starts with a byte-order mark");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);  // decodes on conversion
    (void)text;
    if (utf8.hasError()) fail(path, 0, "is not valid UTF-8");
    if (bytes.contains('\r')) fail(path, 0, "holds a carriage return; sources end lines with LF");
    return bytes;
}

void checkXml(const QString& path, const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
    }
    if (xml.hasError()) {
        fail(path, static_cast<int>(xml.lineNumber()), xml.errorString().toStdString());
    }
}

QByteArray stripTabs(const QByteArray& line) {
    qsizetype i = 0;
    while (i < line.size() && line[i] == '\t') {
        ++i;
    }
    return line.mid(i);
}

bool isScalarType(const QByteArray& tag) {
    for (const char* t : kScalarTypes) {
        if (tag == t) return true;
    }
    return false;
}

// The embedded layout of one property list. Lines inside a text that runs over several lines are
// kept as they are, less leading TABs (the reader drops those anyway).
QByteArray layOut(const QString& path, const QByteArray& source, Layout layout) {
    QList<QByteArray> lines = source.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() < kHeaderLines + 2) fail(path, 0, "is too short for a property list");

    std::vector<QByteArray> out;
    int depth = 0;
    QByteArray openType;  // type of a text that runs over several lines
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        QByteArray line = stripTabs(lines[i]);
        if (!openType.isEmpty()) {
            if (line.contains("</" + openType + ">")) openType.clear();
            out.push_back(line);
            continue;
        }
        if (i < kHeaderLines) {
            if (i == 1 ? !line.startsWith(kHeader[i]) : line != kHeader[i]) {
                fail(path, lineNo, std::string("header line must be ") + kHeader[i]);
            }
            out.push_back(line);
            if (i == kHeaderLines - 1) depth = 1;
            continue;
        }
        if (!line.startsWith('<')) {
            fail(path, lineNo, "expected one element, indented with TABs only");
        }
        const qsizetype close = line.indexOf('>');
        if (close < 0) fail(path, lineNo, "unterminated tag");
        const QByteArray tag = line.mid(1, close - 1);
        const QByteArray rest = line.mid(close + 1);

        int indentLevel = depth;
        if (tag == "/dict" || tag == "/array") {
            if (!rest.isEmpty()) fail(path, lineNo, "text after a closing tag");
            indentLevel = --depth;
        } else if (tag == "/plist") {
            if (i != lines.size() - 1 || depth != 0) fail(path, lineNo, "misplaced </plist>");
        } else if (tag == "dict" || tag == "array") {
            if (!rest.isEmpty()) fail(path, lineNo, "one element per line");
            ++depth;
        } else if (tag.endsWith('/')) {
            if (!rest.isEmpty()) fail(path, lineNo, "one element per line");
        } else if (tag == "key" || isScalarType(tag)) {
            const QByteArray end = "</" + tag + ">";
            if (rest.endsWith(end)) {
                if (rest.left(rest.size() - end.size()).contains('<')) {
                    fail(path, lineNo, "one element per line");
                }
            } else if (tag == "key" || rest.contains('<')) {
                fail(path, lineNo, "one element per line");
            } else {
                openType = tag;
            }
        } else {
            fail(path, lineNo, "unexpected element <" + tag.toStdString() + ">");
        }
        if (depth < 0) fail(path, lineNo, "closing tag without its opening tag");
        if (layout.indent == Indent::Tabs) line.prepend(QByteArray(indentLevel, '\t'));
        out.push_back(line);
    }
    if (!openType.isEmpty()) fail(path, 0, "a text runs to the end of the file");
    if (out.back() != "</plist>") fail(path, 0, "must end with </plist>");

    QByteArray laidOut;
    for (size_t i = 0; i < out.size(); ++i) {
        laidOut += out[i];
        if (i + 1 < out.size() || layout.crAfterLast) laidOut += '\r';
    }
    return laidOut;
}

QByteArray embed(const QString& path, Layout layout) {
    const QByteArray source = readSource(path);
    checkXml(path, source);
    const QByteArray b64 = layOut(path, source, layout).toBase64();
    // The decoder reads every "," as a CR.
    if (b64.contains(',')) fail(path, 0, "Base64 text holds a comma");
    return b64;
}

struct LanguageRow {
    QByteArray id, name, englishName;
    QString file;
};

std::vector<LanguageRow> readLanguageTable(const QString& path) {
    const QByteArray bytes = readSource(path);
    const QString folder = QFileInfo(path).path();
    std::vector<LanguageRow> rows;
    int lineNo = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() != 4) fail(path, lineNo, "expected four TAB-separated columns");
        for (const QByteArray& c : cols) {
            if (c.isEmpty()) fail(path, lineNo, "empty column");
        }
        for (const LanguageRow& r : rows) {
            if (r.id.compare(cols[0], Qt::CaseInsensitive) == 0) {
                fail(path, lineNo, "identifier " + cols[0].toStdString() + " twice");
            }
        }
        const QString file = folder + "/" + QString::fromUtf8(cols[3]);
        if (!QFileInfo(file).isFile()) {
            fail(path, lineNo, "language file " + cols[3].toStdString() + " does not exist");
        }
        rows.push_back({cols[0], cols[1], cols[2], file});
    }
    if (rows.empty()) fail(path, 0, "names no language");
    return rows;
}

// A C++ string literal; bytes outside printable ASCII as three-digit octal escapes.
std::string literal(const QByteArray& bytes) {
    std::string s = "\"";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += ch;
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            s += buf;
        } else {
            s += ch;
        }
    }
    return s + "\"";
}

// A long Base64 text as adjacent literals of one line each.
std::string wrappedLiteral(const QByteArray& b64) {
    constexpr qsizetype kWidth = 96;
    std::string s;
    for (qsizetype i = 0; i < b64.size(); i += kWidth) {
        s += "\n    \"" + b64.mid(i, kWidth).toStdString() + "\"";
    }
    return b64.isEmpty() ? "\"\"" : s;
}

std::string generate(const QString& matches, const QString& results, const QString& table) {
    const std::vector<LanguageRow> rows = readLanguageTable(table);

    std::string body;
    body +=
        "const std::string_view MatchesData =" + wrappedLiteral(embed(matches, kMatchesLayout)) +
        ";\n\n";
    body +=
        "const std::string_view ResultsData =" + wrappedLiteral(embed(results, kResultsLayout)) +
        ";\n\n";

    // Each language file once, however many rows use it.
    std::map<QString, std::string> fileConstant;
    body += "namespace {\n\n";
    for (const LanguageRow& r : rows) {
        const QString key = QFileInfo(r.file).canonicalFilePath();
        if (fileConstant.count(key)) continue;
        const std::string name = "kLanguageFile" + std::to_string(fileConstant.size());
        fileConstant[key] = name;
        body += "constexpr std::string_view " + name + " =" +
                wrappedLiteral(embed(r.file, kLanguageLayout)) + ";\n\n";
    }
    body += "constexpr LanguageData kLanguageTable[] = {\n";
    for (const LanguageRow& r : rows) {
        body += "    {" + literal(r.id) + ", " + literal(r.name) + ", " + literal(r.englishName) +
                ", " + fileConstant[QFileInfo(r.file).canonicalFilePath()] + "},\n";
    }
    body += "};\n\n}  // namespace\n\n";
    body += "std::span<const LanguageData> languageTable() { return kLanguageTable; }\n";

    return "// Generated at build time from app/data by sv_embed_data. Do not edit.\n\n"
           "#include \"app/data/EmbeddedData.h\"\n\n"
           "namespace appdata {\n\n" +
           body + "\n}  // namespace appdata\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: sv_embed_data <output.cpp> <matches.xml> <results.xml> "
                     "<languages.tsv>\n");
        return 2;
    }
    try {
        const std::string code =
            generate(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QString::fromLocal8Bit(argv[4]));
        QSaveFile out(QString::fromLocal8Bit(argv[1]));
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(code.data(), static_cast<qint64>(code.size())) !=
                static_cast<qint64>(code.size()) ||
            !out.commit()) {
            fail(QString::fromLocal8Bit(argv[1]), 0, "cannot be written");
        }
    } catch (const Failure& e) {
        std::fprintf(stderr, "sv_embed_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
