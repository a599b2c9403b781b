// SPDX-License-Identifier: MIT
// Rebuilding a tree from the bytes of its file, piece by piece.
#include "tree/treereading.h"

#include "tree/failure.h"
#include "tree/treetext.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace quendle {

namespace {

// A label at least this long is not copied out of the text: the text becomes the label.
constexpr qsizetype LongLabel = qsizetype(1) << 20;

}  // namespace

TreeFileDecoder::TreeFileDecoder(TreeFileEncoding encoding)
    : m_encoding(encoding), m_utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
{
}

bool TreeFileDecoder::add(QByteArrayView bytes, QString& text)
{
    if (!m_started) {
        // A byte-order mark is skipped, however the first pieces fall.
        m_head += bytes;
        if (m_head.size() < 3)
            return true;
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        decode(
            head.startsWith("\xEF\xBB\xBF") ? QByteArrayView(head).sliced(3) : QByteArrayView(head),
            text);
    } else {
        decode(bytes, text);
    }
    return !m_utf8.hasError();
}

bool TreeFileDecoder::finish(QString& text)
{
    if (!m_started) {
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        decode(head, text);  // fewer than three bytes: no byte-order mark
    }
    if (m_encoding == TreeFileEncoding::Utf8) {
        // A sequence cut off by the end of the file waits in the decoder for the bytes
        // that would complete it; a line end after it shows it as broken.
        QString probe(m_utf8.requiredSpace(1), Qt::Uninitialized);
        m_utf8.appendToBuffer(probe.data(), "\n");
    }
    return !m_utf8.hasError();
}

void TreeFileDecoder::decode(QByteArrayView bytes, QString& text)
{
    const qsizetype used = text.size();
    if (m_encoding == TreeFileEncoding::Utf8) {
        text.resize(used + m_utf8.requiredSpace(bytes.size()));
        QChar* const end = m_utf8.appendToBuffer(text.data() + used, bytes);
        text.resize(end - text.constData());
        return;
    }
    text.resize(used + bytes.size());
    QChar* out = text.data() + used;
    for (const char byte : bytes)
        *out++ = fromWindows1252(static_cast<unsigned char>(byte));
}

TreeFileBuilder::TreeFileBuilder(Nodes& nodes, const QString& fileName, TreeFileEncoding encoding)
    : m_nodes(nodes), m_fileName(fileName), m_decoder(encoding), m_index(nodes)
{
}

bool TreeFileBuilder::add(QByteArrayView bytes)
{
    if (!m_decoder.add(bytes, m_text))
        return false;
    split(false);
    return true;
}

bool TreeFileBuilder::finish()
{
    if (!m_decoder.finish(m_text))
        return false;
    split(true);
    if (m_refused == Refusal::Full) {
        throw Failure(
            QCoreApplication::translate("quendle::TreeFile",
                                        "Cannot read all of \"%1\": the tree cannot hold more than "
                                        "%2 nodes, and the file holds more.")
                .arg(m_fileName, QString::number(nodeLimit())));
    }
    if (m_refused == Refusal::TooDeep) {
        throw Failure(QCoreApplication::translate(
                          "quendle::TreeFile",
                          "Cannot read all of \"%1\": the tree cannot be more than %2 levels "
                          "deep, and the file goes deeper.")
                          .arg(m_fileName, QString::number(levelLimit())));
    }
    return true;
}

void TreeFileBuilder::split(bool atEnd)
{
    // An item that did not end is looked at again only once the text has doubled, so that
    // a long one costs time in proportion to its length.
    if (!atEnd && m_text.size() < 2 * m_tried)
        return;
    for (bool again = true; again;) {
        again = false;
        if (isRefused()) {
            // The rest of the text is decoded only to learn whether it is UTF-8.
            m_text.clear();
            return;
        }
        TreeItemReader items(m_text);
        qsizetype consumed = 0;
        while (const auto item = items.next()) {
            // An item that reaches the end of the text may go on in the next piece.
            if (!atEnd && items.position() >= m_text.size())
                break;
            if (take(*item, items.position())) {
                again = true;  // the text became a label: what followed the item is the text
                break;
            }
            consumed = items.position();
        }
        if (again)
            continue;
        // A copy of what is left, rather than remove(): a QString with room before its
        // characters grows by copying itself, and a text grown to a large part of the file
        // would be held twice while it does.
        if (consumed > 0)
            m_text = m_text.sliced(consumed);
        m_tried = m_text.size();
    }
}

bool TreeFileBuilder::take(QStringView item, qsizetype itemEnd)
{
    if (isRefused())
        return false;
    if (m_nodes.isFull()) {
        m_refused = Refusal::Full;
        return false;
    }
    const PathIndex::Match match = m_index.find(item);
    if (m_index.levelOf(match.parent) >= levelLimit()) {
        m_refused = Refusal::TooDeep;
        return false;
    }
    const QStringView label = match.parent ? item.sliced(match.separator + 1) : item;
    const bool inText =
        label.data() >= m_text.constData() && label.data() < m_text.constData() + m_text.size();
    if (label.size() < LongLabel || !inText) {
        const QString copied = label.toString();
        const int added = match.parent ? m_nodes.add(match.parent, Relationship::Child, copied)
                                       : m_nodes.add(copied);
        m_index.add(item, added, match, m_nodes);
        return false;
    }
    // The label is long: the text after the item moves out, the label moves to the front,
    // and the text becomes the node's label without a copy of it.
    const int added = match.parent ? m_nodes.add(match.parent, Relationship::Child, QString())
                                   : m_nodes.add(QString());
    m_index.add(item, added, match, m_nodes);
    const qsizetype from = label.data() - m_text.constData();
    const qsizetype length = label.size();
    QString rest = m_text.sliced(itemEnd);
    QChar* const characters = m_text.data();
    std::copy(characters + from, characters + from + length, characters);
    m_text.truncate(length);
    m_text.squeeze();  // gives back the rest of the room in place
    m_nodes.setText(added, m_text);
    m_text = std::move(rest);
    m_tried = 0;
    return true;
}

}  // namespace quendle
