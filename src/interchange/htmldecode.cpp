// SPDX-License-Identifier: MIT
// The text of HTML given as bytes: its byte-order mark, the charset it declares, and what the
// bytes show when the declaration cannot be right.
#include "interchange/html.h"

#include "tree/treetext.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quendle {

namespace {

// Whether `decoder` reads UTF-16 or UTF-32, in which every ASCII character holds NUL bytes.
bool readsWide(const QStringDecoder& decoder)
{
    const QByteArrayView name(decoder.name());
    return name.startsWith("UTF-16") || name.startsWith("UTF-32");
}

// UTF-16 or UTF-32 without a byte-order mark, in the order the declaration names, or for a
// bare "UTF-16" or "UTF-32" the order of `bytes`: the first NUL of little-endian ASCII
// follows its letter.
QString decodeWide(QByteArrayView bytes, QStringDecoder& declared)
{
    const QByteArrayView name(declared.name());
    const bool utf16 = name == "UTF-16";
    if (!utf16 && name != "UTF-32")
        return declared.decode(bytes);
    const qsizetype nul = bytes.indexOf('\0');
    const bool little = nul % (utf16 ? 2 : 4) != 0;
    using E = QStringConverter::Encoding;
    QStringDecoder ordered(utf16 ? (little ? E::Utf16LE : E::Utf16BE)
                                 : (little ? E::Utf32LE : E::Utf32BE));
    return ordered.decode(bytes);
}

// `bytes` as UTF-8, when they are valid UTF-8 and hold a byte past ASCII.
std::optional<QString> utf8BeyondAscii(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

}  // namespace

QString decodeHtml(QByteArrayView bytes)
{
    if (QStringConverter::encodingForData(bytes))
        return QStringDecoder::decoderForHtml(bytes).decode(bytes);  // by its byte-order mark
    QByteArrayView text = bytes;
    while (text.endsWith('\0'))
        text.chop(1);
    const bool nuls = text.indexOf('\0') >= 0;
    if (nuls) {
        // Wide text declares itself in its ASCII letters, each between NUL bytes.
        QByteArray letters;
        const QByteArrayView start = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
        std::copy_if(start.begin(), start.end(), std::back_inserter(letters),
                     [](char b) { return b != '\0'; });
        QStringDecoder declared = QStringDecoder::decoderForHtml(letters);
        if (declared.isValid() && readsWide(declared))
            return decodeWide(bytes, declared);
    }
    QStringDecoder declared = QStringDecoder::decoderForHtml(bytes);
    if (!declared.isValid())
        return QString::fromUtf8(bytes);  // a charset Qt does not know: as Qt reads it
    if (readsWide(declared))
        return nuls ? decodeWide(bytes, declared) : decodeTreeFile(bytes);
    if (QByteArrayView(declared.name()) != "UTF-8") {
        if (std::optional<QString> utf8 = utf8BeyondAscii(bytes))
            return *std::move(utf8);
    }
    return declared.decode(bytes);
}

}  // namespace quendle
