// SPDX-License-Identifier: MIT
#pragma once

// What every interchange fuzz target holds its reader to: an input ends in an outline or in
// an error; an outline is well formed and no larger or deeper than a tree.
#include <interchange/outline.h>

#include <cstdlib>

namespace quendle::fuzz {

// Limits small enough that inputs of a few kilobytes reach them, in force from the start.
inline constexpr TreeLimits Limits{.nodes = 4096, .levels = 64};
inline const ScopedTreeLimits limitsInForce(Limits);

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Checks what a reader gave; true when it is an outline to go on with.
inline bool checkRead(const ReadOutcome& read)
{
    if (!read.ok()) {
        check(read.outline.empty());
        return false;
    }
    check(isWellFormed(read.outline) && read.outline.size() <= std::size_t(Limits.nodes) &&
          levelsOf(read.outline) <= Limits.levels);
    return true;
}

}  // namespace quendle::fuzz
