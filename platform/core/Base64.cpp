#include "platform/core/Base64.h"

#include <QByteArray>

namespace pf {

std::string DecodeBase64(std::string_view text) {
    // Qt skips every character outside the alphabet, "=" included: cut at the padding first.
    text = text.substr(0, text.find('='));
    const QByteArray bytes = QByteArray::fromBase64(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string EncodeBase64(std::string_view bytes) {
    const QByteArray text =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

}  // namespace pf
