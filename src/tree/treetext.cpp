// SPDX-License-Identifier: MIT
// Decoding a tree file's bytes and splitting its text into items.
#include "tree/treetext.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace quendle {

namespace {

constexpr QChar Quote = u'"';

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A comma or a line end closes an item.
bool closesItem(QChar c)
{
    return c == u',' || c == u'\r' || c == u'\n';
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes
// there keep their Latin-1 control characters, as Windows itself maps them.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = fromWindows1252(static_cast<unsigned char>(byte));
    return text;
}

}  // namespace

std::optional<QStringView> TreeItemReader::next()
{
    const qsizetype size = m_text.size();
    if (m_pos >= size)
        return std::nullopt;
    QStringView item;
    qsizetype p = m_pos;
    while (p < size && isBlank(m_text[p]))
        ++p;
    if (p < size && m_text[p] == Quote) {
        // Up to the closing double quote, two double quotes standing for one; the end of
        // the text ends an item that was never closed.
        const qsizetype start = ++p;
        qsizetype end = size;  // where the item's characters stop
        qsizetype doubled = 0;
        for (qsizetype from = start;;) {
            const qsizetype q = m_text.indexOf(Quote, from);
            if (q < 0) {
                p = size;
                break;
            }
            if (q + 1 < size && m_text[q + 1] == Quote) {
                from = q + 2;
                ++doubled;
                continue;
            }
            end = q;
            p = q + 1;
            break;
        }
        if (doubled == 0) {
            item = m_text.sliced(start, end - start);
        } else {
            QString unquoted(end - start - doubled, Qt::Uninitialized);
            QChar* out = unquoted.data();
            for (qsizetype k = start; k < end; ++k) {
                *out++ = m_text[k];
                if (m_text[k] == Quote)
                    ++k;
            }
            // Moving a QString keeps its characters where they are.
            m_unquoted.push_back(std::move(unquoted));
            item = m_unquoted.back();
        }
        // Whatever follows the closing quote on its line or before the comma is dropped.
        while (p < size && !closesItem(m_text[p]))
            ++p;
    } else {
        const qsizetype start = p;
        while (p < size && !closesItem(m_text[p]))
            ++p;
        qsizetype end = p;
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        item = m_text.sliced(start, end - start);
    }
    // The comma or the line end (CR LF, a lone CR or a lone LF) goes with the item.
    if (p < size) {
        if (m_text[p] == u'\r' && p + 1 < size && m_text[p + 1] == u'\n')
            ++p;
        ++p;
    }
    m_pos = std::min(p, size);
    return item;
}

QChar fromWindows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? QChar(Windows1252High[byte - 0x80])
                                       : QChar(char16_t(byte));
}

QString decodeTreeFile(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

}  // namespace quendle
