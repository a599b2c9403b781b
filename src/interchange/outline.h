#pragma once

// The neutral value every interchange reader gives and every writer takes. A tree is
// written out flat, in reading order, so that nothing that reads or writes it needs to
// recurse per level: a tree may be a single chain 32767 levels deep.

#include <QChar>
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
// depth 0 and each entry's depth is at most one more than the one before it.
using Outline = std::vector<OutlineEntry>;

// What a reader gives: the outline, or a description of why it could not read the input (a
// person reads it in an "Error" box).
struct ReadOutcome {
    Outline outline;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Whether the outline keeps the shape rules above. An empty outline is well formed.
bool isWellFormed(const Outline& outline);

// The index of the first entry whose label holds `c`, or -1 when none does. The editor
// refuses to paste or import labels that hold its path separator.
int firstLabelHolding(const Outline& outline, QChar c);

// What every reader says when its input holds more than `maxEntries` nodes.
QString tooManyNodes(int maxEntries);

}  // namespace quendle
