// SPDX-License-Identifier: MIT
// Counting the items of a tree file from its bytes, piece by piece, and naming its first
// roots, without making nodes of them.
#include "tree/treereading.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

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
    : m_decoder(encoding),
      m_rootsNamed(rootsNamed),
      m_labelLength(labelLength),
      m_watching(rootsNamed > 0)
{
}

bool TreeFileCounter::add(QByteArrayView bytes)
{
    // Only the piece at hand is held: its text takes the place of the last one's, in the
    // room that one had.
    m_text.resize(0);
    if (!m_decoder.add(bytes, m_text))
        return false;
    scan(m_text.constData(), m_text.constData() + m_text.size());
    return true;
}

bool TreeFileCounter::finish()
{
    m_text.clear();
    if (!m_decoder.finish(m_text))
        return false;
    scan(m_text.constData(), m_text.constData() + m_text.size());
    if (m_state != State::Between && m_state != State::AfterReturn)
        endItem();  // the end of the file ends the item at hand
    m_state = State::Between;
    m_text = QString();
    return true;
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
    if (m_watching && m_items <= nodeLimit()) {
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
    if (m_items >= nodeLimit())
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
