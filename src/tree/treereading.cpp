// SPDX-License-Identifier: MIT
// Rebuilding a tree from the bytes of its file, piece by piece.
#include "tree/treereading.h"

#include "tree/failure.h"
#include "tree/treetext.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace quendle {

namespace {

// A label at least this long is not copied out of the text: the text becomes the label.
constexpr qsizetype LongLabel = qsizetype(1) << 20;

}  // namespace

TreeFileBuilder::TreeFileBuilder(Nodes& nodes, const QString& fileName, TreeFileEncoding encoding)
    : m_nodes(nodes),
      m_fileName(fileName),
      m_encoding(encoding),
      m_utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom),
      m_index(nodes)
{
}

bool TreeFileBuilder::add(QByteArrayView bytes)
{
    if (!m_started) {
        // A byte-order mark is skipped, however the first pieces fall.
        m_head += bytes;
        if (m_head.size() < 3)
            return true;
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        decode(head.startsWith("\xEF\xBB\xBF") ? QByteArrayView(head).sliced(3)
                                               : QByteArrayView(head));
    } else {
        decode(bytes);
    }
    if (m_utf8.hasError())
        return false;
    split(false);
    return true;
}

bool TreeFileBuilder::finish()
{
    if (!m_started) {
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        decode(head);  // fewer than three bytes: no byte-order mark
    }
    if (m_encoding == TreeFileEncoding::Utf8) {
        // A sequence cut off by the end of the file waits in the decoder for the bytes
        // that would complete it; a line end after it shows it as broken.
        QString probe(m_utf8.requiredSpace(1), Qt::Uninitialized);
        m_utf8.appendToBuffer(probe.data(), "\n");
    }
    if (m_utf8.hasError())
        return false;
    split(true);
    if (m_full) {
        throw Failure(
            QCoreApplication::translate("quendle::TreeFile",
                                        "Cannot read all of \"%1\": the tree cannot hold more than "
                                        "%2 nodes, and the file holds more.")
                .arg(m_fileName, QString::number(MaxNodes)));
    }
    return true;
}

void TreeFileBuilder::decode(QByteArrayView bytes)
{
    const qsizetype used = m_text.size();
    if (m_encoding == TreeFileEncoding::Utf8) {
        m_text.resize(used + m_utf8.requiredSpace(bytes.size()));
        QChar* const end = m_utf8.appendToBuffer(m_text.data() + used, bytes);
        m_text.resize(end - m_text.constData());
        return;
    }
    m_text.resize(used + bytes.size());
    QChar* out = m_text.data() + used;
    for (const char byte : bytes)
        *out++ = fromWindows1252(static_cast<unsigned char>(byte));
}

void TreeFileBuilder::split(bool atEnd)
{
    // An item that did not end is looked at again only once the text has doubled, so that
    // a long one costs time in proportion to its length.
    if (!atEnd && m_text.size() < 2 * m_tried)
        return;
    for (bool again = true; again;) {
        again = false;
        if (m_full) {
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
    if (m_full)
        return false;
    if (m_nodes.isFull()) {
        m_full = true;
        return false;
    }
    const PathIndex::Match match = m_index.find(item);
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

namespace quendle {

namespace {

constexpr quint64 HashFactor = 0x9E3779B97F4A7C15ull;
constexpr quint64 TailFactor = 0xC2B2AE3D27D4EB4Full;

quint64 mixed(quint64 hash, quint64 block)
{
    hash = (hash ^ block) * HashFactor;
    return hash ^ (hash >> 31);
}

constexpr QChar ItemQuote = u'"';

bool isItemBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool closesAnItem(QChar c)
{
    return c == u',' || c == u'\r' || c == u'\n';
}

}  // namespace

TreeFileCounter::TreeFileCounter(TreeFileEncoding encoding, int rootsNamed, qsizetype labelLength)
    : m_encoding(encoding),
      m_utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom),
      m_rootsNamed(rootsNamed),
      m_labelLength(labelLength),
      m_watching(rootsNamed > 0)
{
}

bool TreeFileCounter::add(QByteArrayView bytes)
{
    if (!m_started) {
        // A byte-order mark is skipped, however the first pieces fall, as the builder does.
        m_head += bytes;
        if (m_head.size() < 3)
            return true;
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        decode(head.startsWith("\xEF\xBB\xBF") ? QByteArrayView(head).sliced(3)
                                               : QByteArrayView(head));
    } else {
        decode(bytes);
    }
    if (m_utf8.hasError())
        return false;
    scan(m_text.constData(), m_text.constData() + m_text.size());
    return true;
}

bool TreeFileCounter::finish()
{
    if (!m_started) {
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        decode(head);  // fewer than three bytes: no byte-order mark
    } else {
        m_text.clear();
    }
    if (m_encoding == TreeFileEncoding::Utf8) {
        // A sequence cut off by the end of the file shows as broken after a line end.
        QString probe(m_utf8.requiredSpace(1), Qt::Uninitialized);
        m_utf8.appendToBuffer(probe.data(), "\n");
    }
    if (m_utf8.hasError())
        return false;
    scan(m_text.constData(), m_text.constData() + m_text.size());
    if (m_state != State::Between && m_state != State::AfterReturn)
        endItem();  // the end of the file ends the item at hand
    m_state = State::Between;
    m_text = QString();
    return true;
}

void TreeFileCounter::decode(QByteArrayView bytes)
{
    if (m_encoding == TreeFileEncoding::Utf8) {
        m_text.resize(m_utf8.requiredSpace(bytes.size()));
        QChar* const end = m_utf8.appendToBuffer(m_text.data(), bytes);
        m_text.resize(end - m_text.constData());
        return;
    }
    m_text.resize(bytes.size());
    QChar* out = m_text.data();
    for (const char byte : bytes)
        *out++ = fromWindows1252(static_cast<unsigned char>(byte));
}

void TreeFileCounter::Item::hash(QChar c)
{
    pending |= quint64(c.unicode()) << (16 * pendingCount);
    if (++pendingCount == 4) {
        blocks = mixed(blocks, pending);
        pending = 0;
        pendingCount = 0;
    }
}

void TreeFileCounter::Item::hash(const QChar* from, const QChar* const to)
{
    while (from < to && pendingCount != 0)
        hash(*from++);
    for (; to - from >= 4; from += 4) {
        quint64 block;
        std::memcpy(&block, from, sizeof block);
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
            block = qFromLittleEndian(block);  // the same block as hash() makes of them
        blocks = mixed(blocks, block);
    }
    while (from < to)
        hash(*from++);
}

quint64 TreeFileCounter::Item::hashValue() const
{
    return pendingCount == 0 ? blocks : (blocks ^ pending) * TailFactor + quint64(pendingCount);
}

void TreeFileCounter::begin()
{
    m_item = Item();
    m_kept.clear();
    m_inBlanks = false;
    m_matched = false;
    m_settled = false;
    m_mayBeUnder = !m_roots.empty();
    m_alive.assign(m_roots.size(), true);
}

void TreeFileCounter::feed(QChar c)
{
    const qsizetype at = m_item.length;
    bool mayBeUnder = false;
    for (std::size_t r = 0; r < m_roots.size(); ++r) {
        if (!m_alive[r])
            continue;
        const Root& root = m_roots[r];
        if (at < root.length) {
            if (at < root.kept.size() && root.kept[at] != c)
                m_alive[r] = false;
        } else {
            // The item is under the root when the root's path and a separator begin it.
            if (c == PathSeparator &&
                (root.kept.size() == root.length || m_item.hashValue() == root.hash)) {
                m_matched = true;
                return;
            }
            m_alive[r] = false;
        }
        mayBeUnder = mayBeUnder || m_alive[r];
    }
    m_mayBeUnder = mayBeUnder;
    if (m_kept.size() < KeptPath)
        m_kept.append(c);
    m_item.hash(c);
    ++m_item.length;
    // A root that is the last one named needs nothing but its label: once that is known,
    // and a blank is not what may yet turn out to end it, the rest of it is only counted.
    if (!mayBeUnder && m_firstRoots.size() + 1 == m_rootsNamed && m_kept.size() > m_labelLength &&
        !isItemBlank(c))
        m_settled = true;
}

void TreeFileCounter::endItem()
{
    ++m_items;
    if (m_watching && m_items <= MaxNodes) {
        if (m_inBlanks) {
            // The blanks ended the item: they are no part of it.
            m_item = m_beforeBlanks;
            m_kept.truncate(m_item.keptLength);
        }
        if (!m_matched) {
            qsizetype shown = std::min(m_kept.size(), m_labelLength);
            if (shown > 0 && shown < m_kept.size() && m_kept.at(shown - 1).isHighSurrogate())
                --shown;  // a character is not cut in two
            QString label = m_kept.first(shown);
            if (m_item.length > shown)
                label += u'\u2026';
            m_firstRoots << label;
            if (m_firstRoots.size() < m_rootsNamed)
                m_roots.push_back({m_item.length, m_item.hashValue(), m_kept});
        }
        if (m_firstRoots.size() >= m_rootsNamed)
            m_watching = false;
    }
    if (m_items >= MaxNodes)
        m_watching = false;  // the items after it make no nodes
    if (!m_watching) {
        m_roots.clear();
        m_kept = QString();
    }
}

void TreeFileCounter::scan(const QChar* p, const QChar* const end)
{
    const auto close = [this](QChar c) {
        endItem();
        m_state = c == u'\r' ? State::AfterReturn : State::Between;
    };
    while (p < end) {
        switch (m_state) {
            case State::AfterReturn:
                // A line end of CR LF goes with the item as one.
                m_state = State::Between;
                if (*p == u'\n') {
                    ++p;
                    break;
                }
                [[fallthrough]];
            case State::Between:
                begin();
                m_state = State::Leading;
                [[fallthrough]];
            case State::Leading: {
                const QChar c = *p++;
                if (isItemBlank(c))
                    break;
                if (c == ItemQuote) {
                    m_state = State::Quoted;
                } else if (closesAnItem(c)) {
                    close(c);
                } else {
                    m_state = State::Unquoted;
                    if (watching())
                        feed(c);
                }
                break;
            }
            case State::Unquoted: {
                if (!watching()) {
                    while (p < end && !closesAnItem(*p))
                        ++p;
                    if (p < end)
                        close(*p++);
                    break;
                }
                if (onlyHashing() && !m_inBlanks) {
                    // Up to the next character that may end the item, hashed together.
                    const QChar* const from = p;
                    while (p < end && !closesAnItem(*p) && !isItemBlank(*p))
                        ++p;
                    m_item.hash(from, p);
                    m_item.length += p - from;
                    if (p == end)
                        break;
                }
                const QChar c = *p++;
                if (closesAnItem(c)) {
                    close(c);
                } else if (isItemBlank(c)) {
                    // Blanks at the end of an unquoted item are dropped: what the item was
                    // before them is kept until a character after them shows they are not.
                    if (!m_inBlanks) {
                        m_beforeBlanks = m_item;
                        m_beforeBlanks.keptLength = m_kept.size();
                        m_inBlanks = true;
                    }
                    feed(c);
                } else {
                    m_inBlanks = false;
                    feed(c);
                }
                break;
            }
            case State::Quoted: {
                if (!watching() || onlyHashing()) {
                    const qsizetype quote = QStringView(p, end).indexOf(ItemQuote);
                    const QChar* const stop = quote < 0 ? end : p + quote;
                    if (watching()) {
                        m_item.hash(p, stop);
                        m_item.length += stop - p;
                    }
                    p = stop;
                    if (p < end) {
                        ++p;
                        m_state = State::QuoteSeen;
                    }
                    break;
                }
                const QChar c = *p++;
                if (c == ItemQuote)
                    m_state = State::QuoteSeen;
                else
                    feed(c);
                break;
            }
            case State::QuoteSeen: {
                // Two double quotes stand for one; any other closes the label.
                const QChar c = *p++;
                if (c == ItemQuote) {
                    m_state = State::Quoted;
                    if (watching())
                        feed(c);
                } else if (closesAnItem(c)) {
                    close(c);
                } else {
                    m_state = State::AfterQuote;
                }
                break;
            }
            case State::AfterQuote:
                // What follows the closing quote on its line or before the comma is dropped.
                while (p < end && !closesAnItem(*p))
                    ++p;
                if (p < end)
                    close(*p++);
                break;
        }
    }
}

}  // namespace quendle
