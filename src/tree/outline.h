#pragma once

#include <QString>

#include <vector>

namespace quendle {

// One node of a tree written out in reading order: its depth below the top (0 for a root)
// and its label.
struct OutlineEntry {
    int depth = 0;
    QString label;
    friend bool operator==(const OutlineEntry&, const OutlineEntry&) = default;
};

// A forest in reading order (each node before its children, siblings in order): entry 0 has
// depth 0 and each entry's depth is at most one more than the one before it. Flat, so that
// a tree as deep as it holds nodes never needs a call per level.
using Outline = std::vector<OutlineEntry>;

// Whether `outline` keeps the rules above; an empty outline does.
bool isWellFormed(const Outline& outline);

}  // namespace quendle
