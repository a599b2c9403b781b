// SPDX-License-Identifier: MIT
#pragma once

#include "tree/outline.h"

#include <QString>

#include <utility>
#include <vector>

namespace quendle {

// An outline kept for undo, packed: the labels one after the other in one text, with where
// each ends and its depth. Held by every step that took nodes away, it costs about a third
// of the outline it was made from.
class PackedOutline final {
public:
    PackedOutline() = default;
    explicit PackedOutline(const Outline& outline);
    Outline unpacked() const;
    bool isEmpty() const { return m_depths.empty(); }
    // About how many bytes it holds.
    qint64 memoryCost() const;

private:
    QString m_labels;
    std::vector<qint32> m_ends;
    std::vector<qint32> m_depths;
    // Long labels are kept as they are, shared with the tree rather than copied: a label
    // of a large part of a file would otherwise be held twice.
    std::vector<std::pair<qint32, QString>> m_long;               // the entry, its label
    std::vector<std::pair<qint32, KeptAttributes>> m_attributes;  // the entry, what it kept
};

}  // namespace quendle
