// SPDX-License-Identifier: MIT
#pragma once

// What every interchange reader gives and every writer takes is the tree's Outline
// (tree/outline.h): flat, in reading order, so that nothing that reads or writes it needs to
// recurse per level, since a tree may be a single chain as deep as it takes in.

#include "tree/outline.h"
#include "tree/treelimits.h"

#include <QChar>
#include <QString>

namespace quendle {

// What a reader gives: the outline, or a description of why it could not read the input (a
// person reads it in an "Error" box).
struct ReadOutcome {
    Outline outline;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Puts `to` for every `from` in the labels of `outline`; how many labels changed. The editor
// gives a pasted or imported label that holds its path separator a look-alike instead.
int replaceInLabels(Outline& outline, QChar from, QChar to);

// What every reader says when its input holds more than `maxEntries` nodes.
QString tooManyNodes(int maxEntries);
// What every reader says when its input goes deeper than the levels a tree takes in
// (levelLimit()), which it checks itself: an entry of depth levelLimit() or more.
QString tooDeep(int maxLevels);

}  // namespace quendle
