// SPDX-License-Identifier: MIT
#include "tree/treelimits.h"

#include "tree/nodes.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>

namespace quendle {

namespace {

// Read on the threads that read files and set on the thread of a test, which starts them.
std::atomic<int> nodesInForce{MaxNodes};
std::atomic<int> levelsInForce{MaxLevels};

}  // namespace

int nodeLimit()
{
    return nodesInForce.load(std::memory_order_relaxed);
}

int levelLimit()
{
    return levelsInForce.load(std::memory_order_relaxed);
}

ScopedTreeLimits::ScopedTreeLimits(TreeLimits limits) : m_before{nodeLimit(), levelLimit()}
{
    nodesInForce.store(limits.nodes, std::memory_order_relaxed);
    levelsInForce.store(limits.levels, std::memory_order_relaxed);
}

ScopedTreeLimits::~ScopedTreeLimits()
{
    nodesInForce.store(m_before.nodes, std::memory_order_relaxed);
    levelsInForce.store(m_before.levels, std::memory_order_relaxed);
}

int levelsOf(const Outline& outline)
{
    int deepest = -1;
    for (const OutlineEntry& entry : outline)
        deepest = std::max(deepest, entry.depth);
    return deepest + 1;
}

int levelOf(const Nodes& nodes, int i)
{
    int level = 0;
    for (const Node* n = i == 0 ? nullptr : &nodes.item(i); n && n->parent; n = n->parent)
        ++level;
    return level;
}

QString tooDeepMessage()
{
    return QCoreApplication::translate("quendle::Nodes",
                                       "The tree cannot be more than %1 levels deep.")
        .arg(levelLimit());
}

QString depthRefusal(const Nodes& nodes, int parent, const Outline& outline)
{
    // Counted in 64 bits: a level near the limit and a deep outline do not overflow.
    if (outline.empty() || qint64(levelOf(nodes, parent)) + levelsOf(outline) <= levelLimit())
        return {};
    return tooDeepMessage();
}

}  // namespace quendle
