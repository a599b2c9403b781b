// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"
#include "tree/outline.h"

#include <QString>

#include <utility>
#include <vector>

namespace quendle {

// An outline kept for undo, packed: the labels one after the other in one text, with where
// each ends and its depth, and the identity each node had. Held by every step that took
// nodes away, it costs about half of the outline it was made from.
class PackedOutline final {
public:
    PackedOutline() = default;
    // `ids`: for each entry, the identity its node had, or none at all.
    explicit PackedOutline(const Outline& outline, NodeIds ids = {});
    Outline unpacked() const;
    // For each entry, the identity its node had; empty when none was kept.
    const NodeIds& ids() const { return m_ids; }
    void setIds(NodeIds ids) { m_ids = std::move(ids); }
    std::size_t size() const { return m_depths.size(); }
    bool isEmpty() const { return m_depths.empty(); }
    // About how many bytes it holds.
    qint64 memoryCost() const;

private:
    QString m_labels;
    std::vector<qint32> m_ends;
    std::vector<qint32> m_depths;
    NodeIds m_ids;
    // Long labels are kept as they are, shared with the tree rather than copied: a label
    // of a large part of a file would otherwise be held twice.
    std::vector<std::pair<qint32, QString>> m_long;               // the entry, its label
    std::vector<std::pair<qint32, KeptAttributes>> m_attributes;  // the entry, what it kept
};

}  // namespace quendle
