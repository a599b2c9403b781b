// SPDX-License-Identifier: MIT
#include "commands/packedoutline.h"

namespace quendle {

namespace {

// A label at least this long is kept whole by a packed outline. The packed ones of a
// full tree stay far below the 2^31 characters an end can count to.
constexpr qsizetype LongLabel = 4096;

}  // namespace

PackedOutline::PackedOutline(const Outline& outline, NodeIds ids) : m_ids(std::move(ids))
{
    // The short labels are measured first, so that m_labels is reserved once at its full length
    // and does not grow, and copy itself, while the second pass fills it.
    qsizetype size = 0;
    for (const OutlineEntry& entry : outline) {
        if (entry.label.size() < LongLabel)
            size += entry.label.size();
    }
    m_labels.reserve(size);
    m_ends.reserve(outline.size());
    m_depths.reserve(outline.size());
    // An end is recorded for long labels too, though they add nothing to the text: labels of 2,
    // 5000 and 1 characters give the ends 2, 2 and 3. This keeps m_ends and m_depths in step, one
    // of each for every entry.
    for (const OutlineEntry& entry : outline) {
        if (entry.label.size() < LongLabel)
            m_labels += entry.label;
        else
            m_long.emplace_back(qint32(m_depths.size()), entry.label);
        if (entry.attributes)
            m_attributes.emplace_back(qint32(m_depths.size()), entry.attributes);
        m_ends.push_back(qint32(m_labels.size()));
        m_depths.push_back(entry.depth);
    }
}

qint64 PackedOutline::memoryCost() const
{
    qint64 cost = m_labels.capacity() * qint64(sizeof(QChar)) +
                  qint64(m_ends.capacity() + m_depths.capacity()) * qint64(sizeof(qint32)) +
                  qint64(m_ids.capacity() * sizeof(NodeId));
    // A long label counts at its full length here, even while its text is shared with the tree.
    for (const auto& [entry, label] : m_long)
        cost += qint64(sizeof entry) + label.size() * qint64(sizeof(QChar));
    return cost;
}

Outline PackedOutline::unpacked() const
{
    Outline outline;
    outline.reserve(m_depths.size());
    qsizetype from = 0;
    // Both side lists were filled in entry order, so one pass with an iterator on each finds every
    // match without searching.
    auto long_ = m_long.begin();
    auto kept = m_attributes.begin();
    for (std::size_t i = 0; i < m_depths.size(); ++i) {
        if (long_ != m_long.end() && std::size_t(long_->first) == i)
            outline.push_back({m_depths[i], (long_++)->second});
        else
            outline.push_back({m_depths[i], m_labels.mid(from, m_ends[i] - from)});
        if (kept != m_attributes.end() && std::size_t(kept->first) == i)
            outline.back().attributes = (kept++)->second;
        // For a long label this end equals the one before it, so the next short label still starts
        // at the right place.
        from = m_ends[i];
    }
    return outline;
}

}  // namespace quendle
