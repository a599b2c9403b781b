// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace quendle {

// What another format holds of a node and the tree does not show: an OPML outline's
// attributes besides its label (`_note`, `type`, `url`, ...), as names and values in their
// order. Shared, never changed: nodes and undo steps hold it as it came.
using NodeAttributes = std::vector<std::pair<QString, QString>>;
using KeptAttributes = std::shared_ptr<const NodeAttributes>;

// One node of a tree written out in reading order: its depth below the top (0 for a root),
// its label, and what it keeps of another format (null: nothing).
struct OutlineEntry {
    OutlineEntry() = default;
    OutlineEntry(int depth_, QString label_, KeptAttributes attributes_ = {})
        : depth(depth_), label(std::move(label_)), attributes(std::move(attributes_))
    {
    }

    int depth = 0;
    QString label;
    KeptAttributes attributes;
    friend bool operator==(const OutlineEntry& a, const OutlineEntry& b)
    {
        const auto none = [](const KeptAttributes& kept) { return !kept || kept->empty(); };
        return a.depth == b.depth && a.label == b.label &&
               (none(a.attributes) ? none(b.attributes)
                                   : !none(b.attributes) && *a.attributes == *b.attributes);
    }
};

// A forest in reading order (each node before its children, siblings in order): entry 0 has
// depth 0 and each entry's depth is at most one more than the one before it. Flat, so that
// a tree as deep as it holds nodes never needs a call per level.
using Outline = std::vector<OutlineEntry>;

// Whether `outline` keeps the rules above; an empty outline does.
bool isWellFormed(const Outline& outline);

}  // namespace quendle
