// SPDX-License-Identifier: MIT
#include "document/treemodel.h"

#include "interchange/clipboardtree.h"
#include "tree/failure.h"

#include <algorithm>

namespace quendle {

// An invalid index stands for the invisible root, as Qt has it. Any other is trusted to carry the
// node pointer that indexFor() or index() put in it, so it must come from this model and its node
// must still exist.
const Node& TreeModel::nodeFor(const QModelIndex& index) const
{
    return index.isValid() ? *static_cast<const Node*>(index.internalPointer()) : m_nodes.root();
}

// The reverse of nodeFor(): the root becomes the invalid index, so no valid index ever refers to
// it. The row is worked out anew on each call, so the result fits the tree only until the next
// change.
QModelIndex TreeModel::indexFor(const Node& node) const
{
    if (&node == &m_nodes.root())
        return {};
    return createIndex(node.row(), 0, &node);
}

QModelIndex TreeModel::indexOf(int node) const
{
    return indexFor(m_nodes.item(node));
}

// Unlike nodeFor(), this takes an index of another model too and answers 0 for it, as for an
// invalid one, since its pointer would not be one of these nodes.
int TreeModel::nodeAt(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this ? nodeFor(index).index() : 0;
}

int TreeModel::add(const QString& text)
{
    // Asked before the views are told anything: an exception between beginInsertRows() and
    // endInsertRows() would leave them waiting for rows that never come.
    m_nodes.checkRoom();
    prepareChange();
    const int row = m_nodes.root().childCount();
    beginInsertRows({}, row, row);
    const int added = m_nodes.add(text);
    endInsertRows();
    return added;
}

int TreeModel::add(int relative, Relationship relationship, const QString& text)
{
    const Node& rel = m_nodes.item(relative);
    m_nodes.checkRoom();
    prepareChange();
    const Node& parent = relationship == Relationship::Child ? rel : *rel.parent;
    // The row told to the views has to be the one m_nodes.add() uses. A child goes after the
    // existing children; otherwise the new node takes the row of `relative`, which moves down:
    // beside a node at row 2, the new one is row 2 and the old one row 3.
    const int row = relationship == Relationship::Child ? rel.childCount() : rel.row();
    beginInsertRows(indexFor(parent), row, row);
    const int added = m_nodes.add(relative, relationship, text);
    endInsertRows();
    return added;
}

void TreeModel::remove(int i)
{
    const Node& node = m_nodes.item(i);
    prepareChange();
    // Parent and row are read while the node still stands; `node` must not be used after the
    // removal.
    beginRemoveRows(indexFor(*node.parent), node.row(), node.row());
    m_nodes.remove(i);
    endRemoveRows();
}

void TreeModel::removeChildren(int parent, int row, int count)
{
    prepareChange();
    // Qt wants the last row itself, not the one past it: row 2 with count 3 is rows 2 to 4. So
    // `count` must be at least 1.
    beginRemoveRows(parent ? indexOf(parent) : QModelIndex(), row, row + count - 1);
    m_nodes.removeChildren(parent, row, count);
    endRemoveRows();
}

void TreeModel::clear()
{
    prepareChange();
    beginResetModel();
    m_nodes.clear();
    endResetModel();
}

void TreeModel::moveUnder(int i, int newParent)
{
    const Node& node = m_nodes.item(i);
    const Node& target = m_nodes.item(newParent);
    // A refused move throws before prepareChange() and before any signal, so neither the tree nor
    // the views notice it.
    if (const QString why = Nodes::moveRefusal(node, target); !why.isEmpty())
        throw Failure(why);
    prepareChange();
    const int destination = target.childCount();
    // Qt refuses a move that changes nothing: the node is already the target's last child.
    if (!beginMoveRows(indexFor(*node.parent), node.row(), node.row(), indexFor(target),
                       destination))
        return;
    m_nodes.moveUnder(i, newParent);
    endMoveRows();
}

// For the methods that accept 0 as the parent, meaning that the node becomes a root.
const Node& TreeModel::parentFor(int parent) const
{
    return parent == 0 ? m_nodes.root() : m_nodes.item(parent);
}

// `row` is where the node stands once the move is done, counted among its new siblings.
void TreeModel::moveToRow(int i, int newParent, int row)
{
    const Node& node = m_nodes.item(i);
    const Node& target = parentFor(newParent);
    if (const QString why = Nodes::moveRefusal(node, target); !why.isEmpty())
        throw Failure(why);
    prepareChange();
    const int from = node.row();
    // Qt counts the place to go to among the children as they are before the move.
    const int destination = node.parent == &target && row > from ? row + 1 : row;
    if (!beginMoveRows(indexFor(*node.parent), from, from, indexFor(target), destination))
        return;  // already there
    m_nodes.moveToRow(i, newParent, row);
    endMoveRows();
}

// Reorders children under several parents as one layout change, not a reset, so that what views
// keep by persistent index, such as selection and expansion, follows the nodes.
void TreeModel::setChildOrders(const std::vector<std::pair<int, std::vector<int>>>& orders)
{
    if (orders.empty())
        return;
    prepareChange();
    QList<QPersistentModelIndex> parents;
    for (const auto& [parent, children] : orders)
        parents.append(parent == 0 ? QPersistentModelIndex()
                                   : QPersistentModelIndex(indexOf(parent)));
    emit layoutAboutToBeChanged(parents, VerticalSortHint);
    // Each index the views keep is found again by its node, which keeps its index.
    const QModelIndexList kept = persistentIndexList();
    // Noted before anything moves, because the kept indexes hold the old rows.
    std::vector<int> keptNodes;
    keptNodes.reserve(std::size_t(kept.size()));
    for (const QModelIndex& index : kept)
        keptNodes.push_back(nodeAt(index));
    // Runs after the reordering, when indexOf() gives the new rows. `moved` must match `kept`
    // entry for entry, so an index without a node gets an invalid one instead of being skipped.
    const auto done = [&] {
        QModelIndexList moved;
        moved.reserve(kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            const int node = keptNodes[std::size_t(i)];
            moved.append(node ? indexOf(node).siblingAtColumn(kept[i].column()) : QModelIndex());
        }
        changePersistentIndexList(kept, moved);
        emit layoutChanged(parents, VerticalSortHint);
    };
    try {
        for (const auto& [parent, children] : orders)
            m_nodes.setChildOrder(parent, children);
    } catch (...) {
        done();  // the orders set before the fault stand
        throw;
    }
    done();
}

int TreeModel::insertAt(int parent, int row, const QString& text)
{
    m_nodes.checkRoom();
    prepareChange();
    beginInsertRows(indexFor(parentFor(parent)), row, row);
    const int added = m_nodes.insertAt(parent, row, text);
    endInsertRows();
    return added;
}

int TreeModel::insertOutline(int parent, int row, const Outline& outline,
                             std::span<const NodeId> ids)
{
    // Only the entries at depth 0 become rows under `parent`; the deeper ones arrive inside them
    // and are not announced. Depths 0, 1, 1, 0 inserted at row 2 are announced as rows 2 to 3.
    const auto tops = std::count_if(outline.begin(), outline.end(),
                                    [](const OutlineEntry& e) { return e.depth == 0; });
    // Nothing to insert, as with an empty outline: 0, no node, is returned and no change is
    // prepared.
    if (tops == 0)
        return 0;
    if (!m_nodes.hasRoomFor(qsizetype(outline.size())))
        throw Failure(Nodes::fullTreeMessage());
    if (!isWellFormed(outline))
        throw Failure(tr("The nodes to add do not form a tree."));
    prepareChange();
    beginInsertRows(indexFor(parentFor(parent)), row, row + int(tops) - 1);
    const int first = m_nodes.insertOutline(parent, row, outline, ids);
    endInsertRows();
    return first;
}

void TreeModel::replaceAll(const Outline& outline, std::span<const NodeId> ids)
{
    prepareChange();
    beginResetModel();
    m_nodes.clear();
    try {
        m_nodes.insertOutline(0, 0, outline, ids);
    } catch (...) {
        // A begun reset has to be ended on this way out too, or the views would stay in it.
        endResetModel();
        throw;
    }
    endResetModel();
}

void TreeModel::setText(int i, const QString& text)
{
    prepareChange();
    m_nodes.setText(i, text);
    const QModelIndex changed = indexOf(i);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void TreeModel::setTexts(const std::vector<std::pair<int, QString>>& labels)
{
    prepareChange();
    // Every label is set before the first signal, so a view that reads on a signal finds them all
    // final.
    for (const auto& [node, text] : labels)
        m_nodes.setText(node, text);
    // One signal for the rows changed under each parent, from the first to the last of
    // them: a view takes a range at once, where it looks each single row up.
    std::vector<std::pair<const Node*, int>> rows;  // parent, row
    rows.reserve(labels.size());
    for (const auto& [node, text] : labels) {
        const Node& changed = m_nodes.item(node);
        rows.emplace_back(changed.parent, changed.row());
    }
    // Sorting brings the rows of one parent together, in rising order; the order of the parents
    // themselves does not matter. Changed rows 4, 1 and 2 under one parent give one signal for
    // rows 1 to 4, the unchanged row 3 included.
    std::sort(rows.begin(), rows.end());
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1].first == rows[first].first)
            ++last;
        const QModelIndex parent = indexFor(*rows[first].first);
        emit dataChanged(index(rows[first].second, 0, parent), index(rows[last].second, 0, parent),
                         {Qt::DisplayRole, Qt::EditRole});
        first = last + 1;
    }
}

// `build` works on the nodes directly and sends no row signals, so the whole of it runs inside one
// reset.
void TreeModel::rebuild(const std::function<void(Nodes&)>& build)
{
    prepareChange();
    beginResetModel();
    try {
        build(m_nodes);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // What hasIndex() asks, without its two virtual calls: a view asks this of every row it
    // lays out.
    if (row < 0 || column != 0 || parent.column() > 0)
        return {};
    const Node& p = nodeFor(parent);
    // Guards the unchecked access to children() below.
    if (row >= p.childCount())
        return {};
    return createIndex(row, column, p.children()[std::size_t(row)]);
}

QModelIndex TreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // The parent pointer can be followed unchecked because a valid index is never the root. For a
    // top node it leads to the root, which indexFor() turns into the invalid index.
    return indexFor(*nodeFor(child).parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return nodeFor(parent).childCount();
}

int TreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

// Needs a valid index: the root has no parent whose children could be counted.
QString TreeModel::accessibleDescription(const QModelIndex& index) const
{
    const Node& node = nodeFor(index);
    int level = 0;
    // Counts the steps up to the invisible root, so a root is level 1 and its child level 2.
    for (const Node* n = &node; n->parent; n = n->parent)
        ++level;
    const QString place = QString::number(node.row() + 1);
    const QString siblings = QString::number(node.parent->childCount());
    if (node.childCount() == 0)
        return tr("level %1, %2 of %3").arg(QString::number(level), place, siblings);
    // The last entry of m_expansion alone is asked; with none, a node with children is called
    // collapsed.
    const bool expanded = !m_expansion.empty() && m_expansion.back().second(index);
    return (expanded ? tr("level %1, %2 of %3, expanded") : tr("level %1, %2 of %3, collapsed"))
        .arg(QString::number(level), place, siblings);
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::AccessibleDescriptionRole)
        return accessibleDescription(index);
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QString& text = nodeFor(index).text;
    // Laying out a label of megabytes would hold the window for seconds; no screen shows
    // more than its beginning anyway.
    if (role == Qt::DisplayRole && text.size() > MaxShownLength)
        return QString(text.left(MaxShownLength) + QChar(0x2026));
    return text;
}

QStringList TreeModel::mimeTypes() const
{
    return {ClipboardTreeMimeType, QStringLiteral("text/plain")};
}

Qt::DropActions TreeModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;  // below the last row: a new last root
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

}  // namespace quendle
