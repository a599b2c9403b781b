// SPDX-License-Identifier: MIT
// The tree view's drag and drop: what a drag carries, where a drop lands, and what a
// drag of nodes into another window leaves behind.
#include "window/treeview.h"

#include "window/treemime.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

#include <algorithm>
#include <iterator>
#include <vector>

namespace quendle {

namespace {
const QString DraggedNodeType = QStringLiteral("application/x-quendle-dragged-node");
// Set on the data of a drag by the view of this program that took its node in as a move.
constexpr char MovedIn[] = "quendleMovedIn";
}  // namespace

void TreeView::startDrag(Qt::DropActions)
{
    const std::vector<int> chosen = selectedNodes();
    if (chosen.empty())
        return;
    // The drop moves the nodes themselves, as moves of rows; whatever the drop action,
    // nothing is taken away here afterwards, as Qt's own drag would, but for a move into
    // another window's tree.
    std::vector<NodeId> dragged;
    for (const int node : chosen)
        dragged.push_back(nodes().idOf(node));
    auto drag = new QDrag(this);
    drag->setMimeData(dragData(chosen).release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    finishDrag(dragged, *drag->mimeData());
}

void TreeView::finishDrag(NodeId node, const QMimeData& mime)
{
    finishDrag(std::vector<NodeId>{node}, mime);
}

void TreeView::finishDrag(const std::vector<NodeId>& dragged, const QMimeData& mime)
{
    if (!mime.property(MovedIn).toBool())
        return;
    std::vector<int> moved;
    for (const NodeId id : dragged) {
        if (const int node = nodes().find(id))
            moved.push_back(node);
    }
    if (moved.size() == 1)
        emit nodeMovedOut(moved.front());
    else if (!moved.empty())
        emit nodesMovedOut(moved);
}

void TreeView::markMovedIn(const QMimeData& mime)
{
    // The data is the source view's own, in this process: the mark reaches it as it is.
    const_cast<QMimeData&>(mime).setProperty(MovedIn, true);
}

bool TreeView::isMoveFromAnotherView(const QDropEvent& event) const
{
    const QMimeData* mime = event.mimeData();
    if (!(event.modifiers() & Qt::ShiftModifier) || !mime || !mime->hasFormat(DraggedNodeType))
        return false;
    const QList<QByteArray> parts = mime->data(DraggedNodeType).split(' ');
    return parts.size() >= 3 && parts[0].toLongLong() == QCoreApplication::applicationPid() &&
           parts[1].toULongLong() != quintptr(&m_model);
}

std::unique_ptr<QMimeData> TreeView::dragData(int node) const
{
    return dragData(std::vector<int>{node});
}

std::unique_ptr<QMimeData> TreeView::dragData(const std::vector<int>& dragged) const
{
    Outline outline;
    QByteArray which = QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                       QByteArray::number(quintptr(&m_model));
    for (const int node : dragged) {
        Outline one = nodes().outlineOf(node);
        outline.insert(outline.end(), std::make_move_iterator(one.begin()),
                       std::make_move_iterator(one.end()));
        which += ' ' + QByteArray::number(nodes().idOf(node).value);
    }
    std::unique_ptr<QMimeData> mime = treeMimeData(outline);
    // Which tree and which nodes: good only in this process, and only for the views of this
    // document, between which a drag is a move within the tree.
    mime->setData(DraggedNodeType, which);
    return mime;
}

std::vector<int> TreeView::draggedNodes(const QDropEvent& event) const
{
    const QMimeData* mime = event.mimeData();
    if (!mime || !mime->hasFormat(DraggedNodeType))
        return {};
    const QList<QByteArray> parts = mime->data(DraggedNodeType).split(' ');
    if (parts.size() < 3 || parts[0].toLongLong() != QCoreApplication::applicationPid() ||
        parts[1].toULongLong() != quintptr(&m_model))
        return {};
    // By identity: the nodes dragged, wherever they stand by now, but those gone meanwhile.
    std::vector<int> dragged;
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (const int node = nodes().find(NodeId{parts[i].toULongLong()}))
            dragged.push_back(node);
    }
    return dragged;
}

Place TreeView::dropPlace(const QPoint& at) const
{
    const QModelIndex index = indexAt(at);
    const int node = nodeAt(index);
    if (node == 0)
        return {topNode(), nodes().childCountOf(topNode())};
    switch (dropIndicatorPosition()) {
        case AboveItem:
            return {nodes().parentOf(node), nodes().item(node).row()};
        case BelowItem:
            return {nodes().parentOf(node), nodes().item(node).row() + 1};
        case OnItem:
        case OnViewport:
            // Over a row, Qt says "on the viewport" where it will not drop itself, as onto
            // the rows dragged or their descendants: that is a drop onto the row, which the
            // rules then refuse, never a drop below the last row.
            return {node, nodes().childCountOf(node)};
    }
    return {topNode(), nodes().childCountOf(topNode())};
}

void TreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData() || !holdsTree(*event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeView::dragEnterEvent(event);
    event->acceptProposedAction();
}

void TreeView::dragMoveEvent(QDragMoveEvent* event)
{
    // Qt places its drop indicator and scrolls near the edges.
    QTreeView::dragMoveEvent(event);
    if (!event->mimeData() || !holdsTree(*event->mimeData())) {
        event->ignore();
        return;
    }
    const std::vector<int> dragged = draggedNodes(*event);
    const Place place = dropPlace(event->position().toPoint());
    const Node& target = place.parent == 0 ? nodes().root() : nodes().item(place.parent);
    const bool refused =
        dragged.size() == 1
            ? !nodes().placeDropped(dragged.front(), place)
            : std::any_of(dragged.begin(), dragged.end(), [this, &target](int node) {
                  return !Nodes::moveRefusal(nodes().item(node), target).isEmpty();
              });
    if (refused) {
        event->ignore();  // into its own subtree, or where it is: the pointer says no
        return;
    }
    event->setDropAction(!dragged.empty() || isMoveFromAnotherView(*event) ? Qt::MoveAction
                                                                           : Qt::CopyAction);
    event->accept();
}

void TreeView::dropEvent(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The indicator is where the last move put it; the drop lands there.
    const Place place = dropPlace(at);
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (!event->mimeData() || !holdsTree(*event->mimeData())) {
        event->ignore();  // files go on to the window
        return;
    }
    if (const std::vector<int> dragged = draggedNodes(*event); !dragged.empty()) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        if (dragged.size() == 1)
            emit nodeDropped(dragged.front(), place);
        else
            emit nodesDropped(dragged, place);
        return;
    }
    const bool moved = isMoveFromAnotherView(*event);
    event->setDropAction(moved ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
    emit mimeDropped(event->mimeData(), place, moved);
}
}  // namespace quendle
