// SPDX-License-Identifier: MIT
#include "interchange/outline.h"

#include <QCoreApplication>

#include <algorithm>

namespace quendle {

// Helpers that the interchange readers share: one swaps a character in the labels in place and
// counts labels, not characters, so "a/b/c" adds 1 for two slashes; the others word the translated
// errors for too many nodes or levels.
int replaceInLabels(Outline& outline, QChar from, QChar to)
{
    int changed = 0;
    for (OutlineEntry& entry : outline) {
        if (entry.label.contains(from)) {
            entry.label.replace(from, to);
            ++changed;
        }
    }
    return changed;
}

QString tooManyNodes(int maxEntries)
{
    return QCoreApplication::translate(
               "quendle::Outline", "The outline holds more than %1 nodes; a tree cannot hold more.")
        .arg(maxEntries);
}

QString tooDeep(int maxLevels)
{
    return QCoreApplication::translate(
               "quendle::Outline",
               "The outline is more than %1 levels deep; a tree cannot be deeper.")
        .arg(maxLevels);
}

}  // namespace quendle
