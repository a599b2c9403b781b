// SPDX-License-Identifier: MIT
// How deep the tree view's rows reach, counted once for nodes expanded together; its column,
// kept wider than the deepest row shown; and its scrolling sideways to rows indented beyond
// the window.
#include "window/treeview.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace quendle {

void TreeView::expandUpward(const std::function<void()>& expandSome)
{
    if (m_expandingSubtree) {
        expandSome();  // the outer one counts the depth
        return;
    }
    m_lastExpanded = QPersistentModelIndex();
    {
        const QScopedValueRollback batch(m_expandingSubtree, true);
        expandSome();
    }
    // Every node expanded stands in the subtree of the last one: one walk of what it shows
    // counts them all. A walk for each would take as long as the chain is deep, for each of
    // its levels.
    if (const int top = nodeAt(m_lastExpanded)) {
        const Node& node = nodes().item(top);
        reachLevel(levelOf(node) + heightBelow(node, true));
    }
    m_lastExpanded = QPersistentModelIndex();
}

void TreeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Qt expands the collapsed ancestors, from the row's parent up.
    expandUpward([&] { QTreeView::scrollTo(index, hint); });
    // Rows deeper than any shown so far widen the column, and the range to scroll sideways
    // in with it.
    if (m_deepestChanged)
        updateGeometries();
    // Qt scrolls a column wider than the window to its start; a deep row's label may stand
    // far to the right of that.
    const QRect at = visualRect(index);
    if (at.isValid() && (at.left() < 0 || at.left() + indentation() > viewport()->width())) {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() + at.left() - 2 * indentation());
    }
}

void TreeView::updateGeometries()
{
    if (std::exchange(m_deepestChanged, false)) {
        // Qt selects a row by the point at the middle of its label, and finds no row there
        // when that point lies beyond the column; room for a short label comes on top.
        const qint64 needed =
            qint64(m_deepest + 1) * indentation() + 30 * fontMetrics().averageCharWidth();
        const int width =
            int(std::clamp<qint64>(needed, m_minimumColumn, header()->maximumSectionSize()));
        if (width != header()->minimumSectionSize())
            header()->setMinimumSectionSize(width);
    }
    QTreeView::updateGeometries();
}

void TreeView::setDeepest(int level)
{
    m_deepestChanged = m_deepestChanged || level != m_deepest;
    m_deepest = level;
}

void TreeView::reachLevel(int level)
{
    if (level > m_deepest)
        setDeepest(level);
}

int TreeView::levelOf(const Node& node)
{
    int level = -1;
    for (const Node* n = &node; n->parent; n = n->parent)
        ++level;
    return level;
}

int TreeView::heightBelow(const Node& top, bool shownOnly) const
{
    // Without a call per level, however deep the tree.
    int deepest = 0;
    std::vector<std::pair<const Node*, int>> pending{{&top, 0}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        if (node->childCount() > 0 &&
            (node == &top || !shownOnly || isExpanded(m_model.indexOf(node->index())))) {
            for (const Node* child : node->children())
                pending.emplace_back(child, level + 1);
        }
    }
    return deepest;
}
}  // namespace quendle
