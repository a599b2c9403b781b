#include "window/treeview.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quendle {

TreeView::TreeView(QWidget* parent) : QTreeView(parent), m_model(this)
{
    setModel(&m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { emit nodeClicked(m_model.nodeAt(index)); });

    // Rows deeper than the window is wide are reached by scrolling sideways, pixel by pixel.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_minimumColumn = header()->minimumSectionSize();
    // The deepest level a row may show at is followed change by change, as cheaply as each
    // allows; rows going out of sight leave it as it was, a column wider than it need be.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        const Node& node = nodes().item(m_model.nodeAt(index));
        reachLevel(levelOf(node) + heightBelow(node, true));
    });
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& under) {
        reachLevel(under.isValid() ? levelOf(nodes().item(m_model.nodeAt(under))) + 1 : 0);
    });
    // Qt tells where the moved rows went in the rows as they were before the move: the
    // whole of the new parent's subtree is looked at instead.
    connect(&m_model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int, int, const QModelIndex& destination) {
                if (destination.isValid()) {
                    const Node& target = nodes().item(m_model.nodeAt(destination));
                    reachLevel(levelOf(target) + heightBelow(target, false));
                } else {
                    reachLevel(heightBelow(nodes().root(), false) - 1);
                }
            });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { setDeepest(0); });
}

bool TreeView::isNodeExpanded(int i) const
{
    return isExpanded(m_model.indexOf(i));
}

void TreeView::setAllExpanded(bool expanded)
{
    // expandAll() and collapseAll() tell of no single row.
    setDeepest(expanded ? heightBelow(nodes().root(), false) - 1 : 0);
    if (expanded)
        expandAll();
    else
        collapseAll();
}

void TreeView::ensureVisible(int i)
{
    const QModelIndex target = m_model.indexOf(i);
    for (QModelIndex p = target.parent(); p.isValid(); p = p.parent())
        expand(p);
    scrollTo(target);
}

int TreeView::selectedNode() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 0 : m_model.nodeAt(selected.first());
}

void TreeView::selectNode(int i)
{
    setCurrentIndex(m_model.indexOf(i));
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
    emit mousePressed(event->buttons());
    // Only the left button selects; the right one opens the menu on the current selection.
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

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == SelectedClicked && m_clickEditAllowed && !m_clickEditAllowed())
        return false;
    return QTreeView::edit(index, trigger, event);
}

void TreeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTreeView::scrollTo(index, hint);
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
