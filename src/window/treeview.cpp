// SPDX-License-Identifier: MIT
#include "window/treeview.h"

#include "window/findmodel.h"
#include "window/treemime.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDrag>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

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
    // Qt tells of each node it opens or closes, and then of the whole tree as changed: the
    // rows are not described one by one meanwhile.
    {
        const QScopedValueRollback batch(m_expandingSubtree, true);
        if (expanded)
            expandAll();
        else
            collapseAll();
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

std::vector<bool> TreeView::expandedInReadingOrder() const
{
    const std::vector<int> order = nodes().readingOrder();
    std::vector<bool> expanded(order.size(), false);
    // Only nodes with children are asked: the view is slow to answer for one it holds as
    // expanded.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (nodes().item(order[i]).childCount() > 0)
            expanded[i] = isExpanded(m_model.indexOf(order[i]));
    }
    return expanded;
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
    const QModelIndex index = indexOf(i);
    if (!index.isValid()) {
        setCurrentIndex({});
        return;
    }
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == SelectedClicked &&
        (!m_pressMayEdit || (m_clickEditAllowed && !m_clickEditAllowed())))
        return false;
    // A click on the selected node opens the editor only once the double-click time is over,
    // through a second call; every other trigger the view takes opens it now.
    const bool opens = trigger != SelectedClicked && (trigger & editTriggers()) &&
                       state() != EditingState && index.isValid() &&
                       (index.flags() & Qt::ItemIsEditable);
    if (!opens)
        return QTreeView::edit(index, trigger, event);
    // Held by its number: with the find closed, the node has an index of the tree's.
    const int node = nodeAt(index);
    emit editStarting();
    const QModelIndex edited = indexOf(node);
    if (!QTreeView::edit(edited, trigger, event))
        return false;
    m_edited = edited;
    // The editor's Enter, Tab and Shift+Tab are looked at before the delegate's.
    const auto editors = viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (QLineEdit* editor : editors)
        editor->installEventFilter(this);
    return true;
}

bool TreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !qobject_cast<QLineEdit*>(watched))
        return QTreeView::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (modifiers != Qt::NoModifier)
                break;
            // Tab in the editor moves the node being typed in or out, not the editor to
            // another node; the editor stays open, its text and cursor as they are.
            emit editorIndent(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The delegate keeps the text and closes the editor; whoever hears of it
            // learns that Enter did.
            m_closingByEnter = modifiers == Qt::NoModifier;
            break;
        default:
            break;
    }
    return QTreeView::eventFilter(watched, event);
}

void TreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool byEnter =
        std::exchange(m_closingByEnter, false) && hint == QAbstractItemDelegate::SubmitModelCache;
    // Tab and Shift+Tab never reach here (see eventFilter()): no hint moves the editor on to
    // another node.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::SubmitModelCache;
    QTreeView::closeEditor(editor, hint);
    emit editorClosed(byEnter);
}

void TreeView::startDrag(Qt::DropActions)
{
    const std::vector<int> chosen = selectedNodes();
    if (chosen.empty())
        return;
    // The drop moves the nodes themselves, as moves of rows; whatever the drop action,
    // nothing is taken away here afterwards, as Qt's own drag would, but for a move into
    // another window's tree.
    std::vector<NodeHandle> dragged;
    for (const int node : chosen)
        dragged.push_back(nodes().handle(node));
    auto drag = new QDrag(this);
    drag->setMimeData(dragData(chosen).release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    finishDrag(dragged, *drag->mimeData());
}

namespace {
const QString DraggedNodeType = QStringLiteral("application/x-quendle-dragged-node");
// Set on the data of a drag by the view of this program that took its node in as a move.
constexpr char MovedIn[] = "quendleMovedIn";
}  // namespace

void TreeView::finishDrag(const NodeHandle& node, const QMimeData& mime)
{
    finishDrag(std::vector<NodeHandle>{node}, mime);
}

void TreeView::finishDrag(const std::vector<NodeHandle>& dragged, const QMimeData& mime)
{
    if (!mime.property(MovedIn).toBool())
        return;
    std::vector<int> moved;
    for (const NodeHandle& handle : dragged) {
        if (const int node = nodes().find(handle))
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

void TreeView::setTopNode(int top)
{
    m_top = top == 0 ? QPersistentModelIndex() : QPersistentModelIndex(m_model.indexOf(top));
    if (!m_found)
        setRootIndex(m_top);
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

void TreeView::commitData(QWidget* editor)
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    const int node = nodeAt(m_edited);
    if (!line || node == 0)
        return;
    const QString text = line->text();
    if (m_labelTaker)
        m_labelTaker(node, text);
    else if (!text.isEmpty())
        m_model.setText(node, text);
}

void TreeView::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    const auto editors = viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (QLineEdit* editor : editors) {
        if (!editor->isHidden()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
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
        which += ' ' + QByteArray::number(nodes().handle(node).serial);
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
    // By handle: the nodes dragged, wherever they stand by now, but those gone meanwhile.
    std::vector<int> dragged;
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (const int node = nodes().find({parts[i].toULongLong(), 0}))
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
