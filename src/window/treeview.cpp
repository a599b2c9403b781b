#include "window/treeview.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include <cmath>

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
}

bool TreeView::isNodeExpanded(int i) const
{
    return isExpanded(m_model.indexOf(i));
}

void TreeView::setAllExpanded(bool expanded)
{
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
    // A click on the selected node opens the editor only once the double-click time is over,
    // through a second call; every other trigger the view takes opens it now.
    const bool opens = trigger != SelectedClicked && (trigger & editTriggers()) &&
                       state() != EditingState && (m_model.flags(index) & Qt::ItemIsEditable);
    if (opens) {
        // Held by its number: with a filter taken away the node has another model index.
        const int node = m_model.nodeAt(index);
        emit editStarting();
        return QTreeView::edit(m_model.indexOf(node), trigger, event);
    }
    return QTreeView::edit(index, trigger, event);
}

}  // namespace quendle
