/*
 * Builds a tree of PlistNode values from an XML property list with QXmlStreamReader and looks
 * entries up by key. readPlist steps into the plist element and hands its one child to
 * readElement, which recurses into dict and array elements. The two helpers at the end decode an
 * embedded Base64 constant and read a file under the source directory.
 */
#include "tests/app/data/PlistNode.h"

#include <QFile>
#include <QXmlStreamReader>

#include "tests/support/TestEnvironment.h"

namespace svtest {

const PlistNode* PlistNode::find(const QString& key) const {
    // A linear scan in file order, so with a duplicate key the first entry wins.
    for (const auto& [k, node] : entries) {
        if (k == key) return &node;
    }
    return nullptr;
}

QStringList PlistNode::keys() const {
    QStringList out;
    for (const auto& entry : entries) {
        out << entry.first;
    }
    return out;
}

QString PlistNode::textOf(const QString& key) const {
    const PlistNode* n = find(key);
    return n ? n->text : QString();
}

namespace {

// Reads the element that the reader stands on (its start tag just read).
PlistNode readElement(QXmlStreamReader& xml) {
    PlistNode node;
    node.type = xml.name().toString();
    // readElementText consumes through the end tag, so an empty element such as <true/> gets an
    // empty text.
    if (node.type != "dict" && node.type != "array") {
        node.text = xml.readElementText();
        return node;
    }
    QString key;
    // Stops at the container's end tag. The key is never cleared, so a dict value without its own
    // key element reuses the previous key, or the empty key before any.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
            continue;
        }
        // Array entries are keyed by their position as decimal text, so the third one is "2".
        if (node.type == "array") key = QString::number(node.entries.size());
        node.entries.emplace_back(key, readElement(xml));
    }
    return node;
}

}  // namespace

PlistNode readPlist(const QByteArray& xml, QString* error) {
    QXmlStreamReader reader(xml);
    PlistNode root;
    // Without a plist root element, root stays an empty node, and no error is reported unless the
    // XML itself is malformed.
    if (reader.readNextStartElement() && reader.name() == QLatin1String("plist") &&
        reader.readNextStartElement()) {
        root = readElement(reader);
    }
    // Reading to the end makes malformed XML after the root show up in hasError.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    if (reader.hasError()) {
        *error = reader.errorString();
        return {};
    }
    error->clear();
    return root;
}

QByteArray decodeEmbedded(std::string_view base64) {
    QByteArray text(base64.data(), static_cast<qsizetype>(base64.size()));
    // Commas become carriage returns, which fromBase64 skips like any byte outside the Base64
    // alphabet.
    text.replace(',', '\r');
    return QByteArray::fromBase64(text);
}

QByteArray readSourceFile(const QString& relativePath) {
    QFile f(QString::fromStdString(sourceDir()) + "/" + relativePath);
    // A file that fails to open and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace svtest
