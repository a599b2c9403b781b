// SPDX-License-Identifier: MIT
// The top of what the view shows: the whole tree, or one node's subtree, with its children
// as the view's top rows.
#include "window/treeview.h"

#include <algorithm>
#include <utility>

namespace quendle {

void TreeView::setTopNode(int top)
{
    m_top = top == 0 ? QPersistentModelIndex() : QPersistentModelIndex(m_model.indexOf(top));
    if (!m_found)
        setRootIndex(m_top);
    emit topChanged();
}

void TreeView::watchTop()
{
    // The top taken away with its subtree, or with a node above it: the view shows the
    // subtree of the parent of the nodes taken away, the nearest node that is left.
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                const int top = topNode();
                if (top == 0)
                    return;
                const Node* holder =
                    parent.isValid() ? &nodes().item(nodeAt(parent)) : &nodes().root();
                for (const Node* n = &nodes().item(top); n->parent; n = n->parent) {
                    if (n->parent == holder && n->row() >= first && n->row() <= last) {
                        m_topLeftFor = parent;
                        return;
                    }
                }
            });
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!m_topLeftFor)
            return;
        const int nearest = nodeAt(*std::exchange(m_topLeftFor, std::nullopt));
        setTopNode(nearest);
        emit topLost();
    });
    // A tree replaced whole holds none of its nodes: the whole tree shows.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_found)
            setRootIndex({});
        emit topChanged();
    });
}

Outline TreeView::shownOutline() const
{
    const int top = topNode();
    if (top == 0)
        return nodes().outlineOf(0);
    Outline outline = nodes().outlineOf(top);
    outline.erase(outline.begin());
    for (OutlineEntry& entry : outline)
        --entry.depth;
    return outline;
}

std::vector<int> TreeView::shownOrder() const
{
    std::vector<int> order = nodes().readingOrder();
    if (const int top = topNode()) {
        // The subtree of the top follows it in reading order, its nodes one after the other.
        std::size_t below = 0;
        for (std::vector<const Node*> pending{&nodes().item(top)}; !pending.empty();) {
            const Node* node = pending.back();
            pending.pop_back();
            below += std::size_t(node->childCount());
            pending.insert(pending.end(), node->children().begin(), node->children().end());
        }
        const auto at = std::find(order.begin(), order.end(), top) + 1;
        order = std::vector<int>(at, at + std::ptrdiff_t(below));
    }
    return order;
}

std::vector<bool> TreeView::expandedInReadingOrder() const
{
    const std::vector<int> order = shownOrder();
    std::vector<bool> expanded(order.size(), false);
    // Only nodes with children are asked: the view is slow to answer for one it holds as
    // expanded.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (nodes().item(order[i]).childCount() > 0)
            expanded[i] = isExpanded(m_model.indexOf(order[i]));
    }
    return expanded;
}

std::vector<bool> TreeView::selectedInReadingOrder() const
{
    std::vector<int> chosen = selectedNodes();
    std::sort(chosen.begin(), chosen.end());
    const std::vector<int> order = shownOrder();
    std::vector<bool> selected(order.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i)
        selected[i] = std::binary_search(chosen.begin(), chosen.end(), order[i]);
    return selected;
}

}  // namespace quendle
