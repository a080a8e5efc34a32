#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>
#include <utility>
#include <vector>

namespace svtest {

// A property list read with QXmlStreamReader, keys kept in file order. Arrays are keyed "0", "1",
// ...; texts have their entities decoded.
struct PlistNode {
    QString type;  // element name: "dict", "array", "string", "integer", "date", "true", ...
    QString text;
    std::vector<std::pair<QString, PlistNode>> entries;

    const PlistNode* find(const QString& key) const;
    QStringList keys() const;
    // The text of a scalar entry; an empty text when there is none.
    QString textOf(const QString& key) const;
};

// Reads a whole document; an unreadable one gives an empty node and the reason in *error.
PlistNode readPlist(const QByteArray& xml, QString* error);

// An embedded constant as the application uses it: every "," to CR, then Base64.
QByteArray decodeEmbedded(std::string_view base64);

// A file of the repository, read whole ("" when missing).
QByteArray readSourceFile(const QString& relativePath);

}  // namespace svtest
