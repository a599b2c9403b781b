// SPDX-License-Identifier: MIT
#include "window/treeview.h"

#include "window/findmodel.h"

#include <QAccessible>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quendle {

TreeView::TreeView(TreeModel& model, QWidget* parent) : QTreeView(parent), m_model(model)
{
    setModel(&m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(true);
    m_model.setExpansionSource(this,
                               [this](const QModelIndex& index) { return isExpanded(index); });
    // A row's description says whether it is expanded: tell assistive technology when that
    // changes.
    const auto described = [this](const QModelIndex& index) {
        if (m_expandingSubtree || !QAccessible::isActive())
            return;
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        if (QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(this)) {
            if (QAccessibleTableInterface* table = tree->tableInterface()) {
                if (const int row = shownRow(index); row >= 0) {
                    if (QAccessibleInterface* cell = table->cellAt(row, 0)) {
                        QAccessibleEvent cellEvent(cell, QAccessible::DescriptionChanged);
                        QAccessible::updateAccessibility(&cellEvent);
                        return;
                    }
                }
            }
        }
        QAccessible::updateAccessibility(&event);
    };
    connect(this, &QTreeView::expanded, this, described);
    connect(this, &QTreeView::collapsed, this, described);
    // Nodes move by drag and drop; text and nodes from elsewhere can be dropped too.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    header()->setStretchLastSection(true);
    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { emit nodeClicked(nodeAt(index)); });

    // Rows deeper than the window is wide are reached by scrolling sideways, pixel by pixel.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_minimumColumn = header()->minimumSectionSize();
    // The deepest level a row may show at is followed change by change, as cheaply as each
    // allows; rows going out of sight leave it as it was, a column wider than it need be.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (m_expandingSubtree) {
            m_lastExpanded = index;  // the depth is counted once, from the last one
            return;
        }
        const Node& node = nodes().item(nodeAt(index));
        reachLevel(levelOf(node) + heightBelow(node, true));
    });
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& under) {
        reachLevel(under.isValid() ? levelOf(nodes().item(nodeAt(under))) + 1 : 0);
    });
    // Qt tells where the moved rows went in the rows as they were before the move: the
    // whole of the new parent's subtree is looked at instead.
    connect(&m_model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int, int, const QModelIndex& destination) {
                if (destination.isValid()) {
                    const Node& target = nodes().item(nodeAt(destination));
                    reachLevel(levelOf(target) + heightBelow(target, false));
                } else {
                    reachLevel(heightBelow(nodes().root(), false) - 1);
                }
            });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { setDeepest(0); });
    // No command may act on a node the person cannot see: a collapse that hides the current
    // node or selected ones moves the selection up to what still shows.
    connect(this, &QTreeView::collapsed, this, [this] {
        if (!m_expandingSubtree && !m_collapsingSubtree)
            keepSelectionShown();
    });
    // The node that takes the current place of nodes taken away is selected, as it was with
    // one node at a time: Delete again deletes it.
    watchTop();
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        const QModelIndex current = currentIndex();
        if (current.isValid() && !selectionModel()->hasSelection())
            selectionModel()->select(current,
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
}

TreeView::~TreeView()
{
    m_model.dropExpansionSource(this);
}

void TreeView::focusInEvent(QFocusEvent* event)
{
    m_model.setExpansionSource(this,
                               [this](const QModelIndex& index) { return isExpanded(index); });
    QTreeView::focusInEvent(event);
}

bool TreeView::isNodeExpanded(int i) const
{
    return isExpanded(indexOf(i));
}

void TreeView::setAllExpanded(bool expanded)
{
    setDeepest(expanded ? heightBelow(nodes().root(), false) - 1 : 0);
    // The whole tree is told as changed once it is laid out, not row by row. Qt would tell
    // of every node Collapse all shuts, one signal each, and nothing here acts on them
    // meanwhile: on a tree of a million nodes the signals alone take a fifth of the time.
    {
        const QScopedValueRollback batch(m_expandingSubtree, true);
        if (expanded) {
            expandAll();
        } else {
            const QSignalBlocker quiet(this);
            collapseAll();
        }
    }
    m_lastExpanded = QPersistentModelIndex();
    if (!expanded)
        keepSelectionShown();
}

void TreeView::keepSelectionShown()
{
    if (m_found)
        return;  // the find's list shows its nodes flat: none is hidden
    // The shown node nearest to `index`: itself when every ancestor is expanded, else its
    // topmost collapsed ancestor, which shows, since every node above that one is expanded.
    const auto nearestShown = [this](const QModelIndex& index) {
        std::vector<QModelIndex> chain;
        for (QModelIndex i = index; i.isValid(); i = i.parent())
            chain.push_back(i);
        // chain.back() is a root, which always shows; go down while each shows its children.
        for (std::size_t level = chain.size() - 1; level > 0; --level) {
            if (!isExpanded(chain[level]))
                return chain[level];
        }
        return index;
    };
    const QModelIndex current = currentIndex();
    const QModelIndex shownCurrent = current.isValid() ? nearestShown(current) : QModelIndex();
    QItemSelection hidden;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (nearestShown(index) != index)
            hidden.select(index, index);
    }
    if (!hidden.isEmpty())
        selectionModel()->select(hidden, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (shownCurrent != current)
        selectionModel()->setCurrentIndex(shownCurrent,
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TreeView::setSubtreeExpanded(int i, bool expanded)
{
    // Iterative, for a chain may be as deep as the tree holds nodes. Expanded from the
    // bottom up, each node but the top one opens under a collapsed parent, where Qt only
    // notes it; the top one then lays the rows out once. Collapsed from the top down.
    std::vector<const Node*> order;
    std::vector<const Node*> pending{&nodes().item(i)};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (node->childCount() == 0)
            continue;
        order.push_back(node);
        for (const Node* child : node->children())
            pending.push_back(child);
    }
    if (expanded) {
        expandUpward([&] {
            for (auto node = order.rbegin(); node != order.rend(); ++node)
                expand(indexOf((*node)->index()));
        });
    } else {
        {
            const QScopedValueRollback batch(m_collapsingSubtree, true);
            for (const Node* node : order)
                collapse(indexOf(node->index()));
        }
        keepSelectionShown();
    }
}

int TreeView::shownRow(const QModelIndex& index) const
{
    // Every row is as high as the others: where the row is drawn, less the scrolling, tells
    // how many rows stand above it, at the cost of finding it once. Counting the rows above
    // one by one cost as much for each of them, and a person with a screen reader waited
    // seconds for each node opened or closed.
    const QRect at = visualRect(index);
    if (!at.isValid() || at.height() <= 0)
        return -1;
    return (at.top() + verticalOffset()) / at.height();
}

void TreeView::ensureVisible(int i)
{
    const QModelIndex target = indexOf(i);
    expandUpward([&] {
        for (QModelIndex p = target.parent(); p.isValid(); p = p.parent())
            expand(p);
    });
    scrollTo(target);
}

int TreeView::selectedNode() const
{
    // The current node when it is among several selected, as the person reads them.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return nodeAt(current);
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 0 : nodeAt(selected.first());
}

std::vector<int> TreeView::selectedNodes() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    std::unordered_set<const Node*> chosen;
    for (const QModelIndex& index : selected) {
        if (const int node = nodeAt(index))
            chosen.insert(&nodes().item(node));
    }
    std::vector<std::pair<std::vector<int>, int>> tops;  // row path, node
    for (const Node* node : chosen) {
        bool under = false;
        for (const Node* above = node->parent; above && !under; above = above->parent)
            under = chosen.count(above) > 0;
        if (!under)
            tops.emplace_back(nodes().rowPath(node->index()), node->index());
    }
    // Row paths compare as the rows stand in tree order.
    std::sort(tops.begin(), tops.end());
    std::vector<int> result;
    result.reserve(tops.size());
    for (const auto& [path, node] : tops)
        result.push_back(node);
    return result;
}

std::vector<int> TreeView::everySelectedNode() const
{
    std::vector<std::pair<std::vector<int>, int>> chosen;  // row path, node
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (const int node = nodeAt(index))
            chosen.emplace_back(nodes().rowPath(node), node);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    std::vector<int> result;
    result.reserve(chosen.size());
    for (const auto& [path, node] : chosen)
        result.push_back(node);
    return result;
}

void TreeView::selectNode(int i)
{
    // That node alone, whatever was selected with it.
    if (i == 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = indexOf(i);
    if (!index.isValid()) {
        setCurrentIndex({});
        return;
    }
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TreeView::selectNodes(const std::vector<int>& nodes)
{
    QItemSelection selection;
    for (const int node : nodes) {
        const QModelIndex index = indexOf(node);
        selection.select(index, index);
    }
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TreeView::showChange(ChangeShown how, int node)
{
    switch (how) {
        case ChangeShown::Selected:
            if (node == 0) {
                setCurrentIndex({});
                return;
            }
            ensureVisible(node);
            selectNode(node);
            return;
        case ChangeShown::InView:
            ensureVisible(node);
            return;
        case ChangeShown::SelectionGoing:
            // Each removal moves every index the selection keeps.
            selectionModel()->clearSelection();
            return;
    }
}

void TreeView::setTreeFont(const QFont& font)
{
    QFont f = font;
    // The size is held to four decimal places, as it is stored.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(std::round(f.pointSizeF() * 10000) / 10000);
    setFont(f);
    doItemsLayout();
}

void TreeView::refresh()
{
    viewport()->update();
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    // The right button selects the row under the pointer first, as in every tree view, so the
    // menu it opens acts on that row; below the last row the selection stays as it is.
    if (event->button() == Qt::RightButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        // The row under the pointer, unless it is among several selected: the menu acts on them.
        if (under.isValid() && !selectionModel()->isSelected(under))
            selectNode(nodeAt(under));
        else if (under.isValid())
            selectionModel()->setCurrentIndex(under, QItemSelectionModel::NoUpdate);
    }
    emit mousePressed(event->buttons());
    // Only a plain click on the one node selected renames it: Ctrl and Shift only change
    // what is selected.
    if (event->button() == Qt::LeftButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        const QModelIndexList selected = selectionModel()->selectedRows();
        m_pressMayEdit =
            (event->modifiers() &
             (Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier | Qt::AltModifier)) == 0 &&
            under.isValid() && selected.size() == 1 && selected.first() == under.siblingAtColumn(0);
    }
    // The left button's press goes on to the view; the right one's ends here.
    if (event->button() == Qt::LeftButton)
        QTreeView::mousePressEvent(event);
    else
        event->accept();
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QTreeView::mouseReleaseEvent(event);
    else
        event->accept();
}

void TreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse opens the menu on its press; here only the keyboard's menu key remains.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    const QRect at = current.isValid() ? visualRect(current) : QRect();
    emit contextMenuKeyPressed(viewport()->mapToGlobal(at.isValid() ? at.center() : QPoint(0, 0)));
    event->accept();
}

int TreeView::nodeAt(const QModelIndex& index) const
{
    if (m_found && index.model() == m_found)
        return m_found->nodeAt(index);
    return m_model.nodeAt(index);
}

QModelIndex TreeView::indexOf(int node) const
{
    if (node == 0)
        return {};
    return m_found ? m_found->indexOf(node) : m_model.indexOf(node);
}

void TreeView::showFound(FindModel* found)
{
    if (found == m_found)
        return;
    m_found = found;
    setModel(found ? static_cast<QAbstractItemModel*>(found) : &m_model);
    if (!found)
        setRootIndex(m_top);
    emit shownModelChanged();
}

}  // namespace quendle
