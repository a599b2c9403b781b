// SPDX-License-Identifier: MIT
#pragma once

#include "tree/outline.h"

#include <QString>

namespace quendle {

class Nodes;

// The most nodes a tree holds: a node's index is a positive 24-bit number.
inline constexpr int MaxNodes = (1 << 24) - 1;
// The most levels a tree takes in from a file, the clipboard or a drop (a root is level 1): as
// deep as the window has been shown to lay out, expand, scroll and save a chain.
inline constexpr int MaxLevels = 32767;

// The limits in force: those above, unless a test lowered them.
struct TreeLimits {
    int nodes = MaxNodes;
    int levels = MaxLevels;
};
int nodeLimit();
int levelLimit();

// Puts `limits` in force while it lives and gives back those before it as it goes, on every
// way out of a test: a test fills a tree, or goes too deep, with a few hundred nodes. For
// tests only. The work that checks the limits may run on another thread: it is made before
// that work starts and outlives it.
class ScopedTreeLimits final {
public:
    explicit ScopedTreeLimits(TreeLimits limits);
    ~ScopedTreeLimits();
    ScopedTreeLimits(const ScopedTreeLimits&) = delete;
    ScopedTreeLimits& operator=(const ScopedTreeLimits&) = delete;

private:
    TreeLimits m_before;
};

// The levels of `outline`: one more than its deepest entry's depth, 0 when it is empty.
int levelsOf(const Outline& outline);
// The level of node `i` of `nodes`: 1 for a root, 0 for the invisible root (i = 0).
int levelOf(const Nodes& nodes, int i);
// Why a tree cannot take a chain deeper than the limit.
QString tooDeepMessage();
// Why `outline` may not go under node `parent` (0: among the roots): the tree would be deeper
// than the limit; an empty text when it may.
QString depthRefusal(const Nodes& nodes, int parent, const Outline& outline);

}  // namespace quendle
