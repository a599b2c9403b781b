// SPDX-License-Identifier: MIT
#include "commands/treechanges.h"

#include "window/treeview.h"

#include <algorithm>

namespace quendle {

namespace {

RowPath pathOf(const TreeView& tree, int node)
{
    return node == 0 ? RowPath() : tree.nodes().rowPath(node);
}

int nodeAt(const TreeView& tree, const RowPath& path)
{
    return tree.nodes().atRowPath(path);
}

}  // namespace

namespace {

// A label at least this long is kept whole by a packed outline. The packed ones of a
// full tree stay far below the 2^31 characters an end can count to.
constexpr qsizetype LongLabel = 4096;

}  // namespace

PackedOutline::PackedOutline(const Outline& outline)
{
    qsizetype size = 0;
    for (const OutlineEntry& entry : outline) {
        if (entry.label.size() < LongLabel)
            size += entry.label.size();
    }
    m_labels.reserve(size);
    m_ends.reserve(outline.size());
    m_depths.reserve(outline.size());
    for (const OutlineEntry& entry : outline) {
        if (entry.label.size() < LongLabel)
            m_labels += entry.label;
        else
            m_long.emplace_back(qint32(m_depths.size()), entry.label);
        if (entry.attributes)
            m_attributes.emplace_back(qint32(m_depths.size()), entry.attributes);
        m_ends.push_back(qint32(m_labels.size()));
        m_depths.push_back(entry.depth);
    }
}

qint64 PackedOutline::memoryCost() const
{
    qint64 cost = m_labels.capacity() * qint64(sizeof(QChar)) +
                  qint64(m_ends.capacity() + m_depths.capacity()) * qint64(sizeof(qint32));
    for (const auto& [entry, label] : m_long)
        cost += qint64(sizeof entry) + label.size() * qint64(sizeof(QChar));
    return cost;
}

Outline PackedOutline::unpacked() const
{
    Outline outline;
    outline.reserve(m_depths.size());
    qsizetype from = 0;
    auto long_ = m_long.begin();
    auto kept = m_attributes.begin();
    for (std::size_t i = 0; i < m_depths.size(); ++i) {
        if (long_ != m_long.end() && std::size_t(long_->first) == i)
            outline.push_back({m_depths[i], (long_++)->second});
        else
            outline.push_back({m_depths[i], m_labels.mid(from, m_ends[i] - from)});
        if (kept != m_attributes.end() && std::size_t(kept->first) == i)
            outline.back().attributes = (kept++)->second;
        from = m_ends[i];
    }
    return outline;
}

void TreeChange::showChanged(int node)
{
    if (node == 0) {
        m_tree.setCurrentIndex({});
        return;
    }
    m_tree.ensureVisible(node);
    m_tree.selectNode(node);
}

int TreeChange::nodeNear(int parent, int row) const
{
    const Nodes& nodes = m_tree.nodes();
    const int children = nodes.childCountOf(parent);
    if (row < children)
        return nodes.childAt(parent, row);
    if (children > 0)
        return nodes.childAt(parent, children - 1);
    return parent;
}

InsertNodes::InsertNodes(TreeView& tree, const QString& text, int parent, int row, Outline nodes,
                         bool applied)
    : TreeChange(tree, text),
      m_parent(pathOf(tree, parent)),
      m_row(row),
      m_nodes(nodes),
      m_tops(int(std::count_if(nodes.begin(), nodes.end(),
                               [](const OutlineEntry& e) { return e.depth == 0; }))),
      m_applied(applied)
{
}

void InsertNodes::redo()
{
    if (skipRedo())
        return;
    if (m_applied && !m_doneBefore) {
        m_added = m_tree.nodes().childAt(nodeAt(m_tree, m_parent), m_row);
        m_doneBefore = true;
        return;
    }
    m_added = m_tree.treeModel().insertOutline(nodeAt(m_tree, m_parent), m_row, m_nodes.unpacked());
    // Done the first time, the new node is only brought into view, as the commands always did.
    if (m_doneBefore)
        showChanged(m_added);
    else
        m_tree.ensureVisible(m_added);
    m_doneBefore = true;
}

void InsertNodes::undo()
{
    for (int top = 0; top < m_tops; ++top)
        m_tree.remove(m_tree.nodes().childAt(nodeAt(m_tree, m_parent), m_row));
    // Taking nodes away renumbers those added after them, the parent perhaps among them.
    showChanged(nodeNear(nodeAt(m_tree, m_parent), m_row));
}

RemoveNode::RemoveNode(TreeView& tree, const QString& text, int node)
    : RemoveNode(tree, text, std::vector<int>{node})
{
}

RemoveNode::RemoveNode(TreeView& tree, const QString& text, const std::vector<int>& nodes)
    : TreeChange(tree, text)
{
    const Nodes& all = tree.nodes();
    m_removed.reserve(nodes.size());
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        m_removed.push_back({pathOf(tree, all.parentOf(*node)), all.item(*node).row(),
                             PackedOutline(all.outlineOf(*node))});
}

void RemoveNode::redo()
{
    if (skipRedo())
        return;
    // Each removal moves every index the views keep: the selection of the nodes going,
    // a thousand of them perhaps, goes first.
    if (m_removed.size() > 1)
        m_tree.selectionModel()->clearSelection();
    for (const Removed& removed : m_removed)
        m_tree.remove(m_tree.nodes().childAt(nodeAt(m_tree, removed.parent), removed.row));
    if (m_doneBefore && !m_removed.empty()) {
        const Removed& first = m_removed.back();  // the first in tree order
        showChanged(nodeNear(nodeAt(m_tree, first.parent), first.row));
    }
    m_doneBefore = true;
}

void RemoveNode::undo()
{
    int first = 0;
    for (auto removed = m_removed.rbegin(); removed != m_removed.rend(); ++removed) {
        const int added = m_tree.treeModel().insertOutline(nodeAt(m_tree, removed->parent),
                                                           removed->row, removed->nodes.unpacked());
        if (first == 0)
            first = added;
    }
    showChanged(first);
}

ReplaceTree::ReplaceTree(TreeView& tree, const QString& text, Outline before, Outline after,
                         bool applied)
    : TreeChange(tree, text), m_before(before), m_after(after), m_applied(applied)
{
}

void ReplaceTree::redo()
{
    if (skipRedo())
        return;
    if (m_applied && !m_doneBefore) {
        m_doneBefore = true;
        return;
    }
    m_tree.treeModel().replaceAll(m_after.unpacked());
    if (m_doneBefore)
        showChanged(m_after.isEmpty() ? 0 : 1);
    m_doneBefore = true;
}

void ReplaceTree::undo()
{
    m_tree.treeModel().replaceAll(m_before.unpacked());
    showChanged(m_before.isEmpty() ? 0 : 1);
}

MoveNode::MoveNode(TreeView& tree, const QString& text, int node, int newParent, int row,
                   bool selectMoved)
    : TreeChange(tree, text),
      m_from(pathOf(tree, node)),
      m_toParent(pathOf(tree, newParent)),
      m_toRow(row),
      m_selectMoved(selectMoved)
{
}

void MoveNode::redo()
{
    if (skipRedo())
        return;
    const int node = nodeAt(m_tree, m_from);
    const int oldParent = m_tree.nodes().parentOf(node);
    m_fromRow = m_tree.nodes().item(node).row();
    m_tree.moveToRow(node, nodeAt(m_tree, m_toParent), m_toRow);
    // Moves keep the nodes, so both are found again afterwards, wherever they now stand.
    m_to = pathOf(m_tree, node);
    m_fromParent = pathOf(m_tree, oldParent);
    // The new parent opens: the node moved stays in view.
    if (m_doneBefore || m_selectMoved)
        showChanged(node);
    else
        m_tree.ensureVisible(node);
    m_doneBefore = true;
}

void MoveNode::undo()
{
    const int node = nodeAt(m_tree, m_to);
    m_tree.moveToRow(node, nodeAt(m_tree, m_fromParent), m_fromRow);
    showChanged(node);
}

ReorderChildren::ReorderChildren(TreeView& tree, const QString& text,
                                 const std::vector<std::pair<int, std::vector<int>>>& orders)
    : TreeChange(tree, text), m_focusBefore(pathOf(tree, tree.selectedNode()))
{
    const Nodes& nodes = tree.nodes();
    for (const auto& [parent, children] : orders) {
        Reordered reordered{pathOf(tree, parent), {}, {}};
        reordered.rows.reserve(children.size());
        for (const int child : children)
            reordered.rows.push_back(nodes.item(child).row());
        m_orders.push_back(std::move(reordered));
    }
}

void ReorderChildren::apply(bool forward)
{
    const Nodes& nodes = m_tree.nodes();
    // Every parent and the focus are found in the tree as it stands, before any order
    // changes: a parent's row path changes as its ancestors' children are reordered.
    const int focus = nodeAt(m_tree, forward ? m_focusBefore : m_focusAfter);
    std::vector<std::pair<int, std::vector<int>>> orders;
    orders.reserve(m_orders.size());
    for (const Reordered& reordered : m_orders) {
        const int parent = nodeAt(m_tree, forward ? reordered.before : reordered.after);
        const std::vector<int> children = nodes.childrenOf(parent);
        std::vector<int> order(children.size());
        for (std::size_t row = 0; row < reordered.rows.size(); ++row) {
            const auto before = std::size_t(reordered.rows[row]);
            if (forward)
                order[row] = children[before];
            else
                order[before] = children[row];
        }
        orders.emplace_back(parent, std::move(order));
    }
    m_tree.treeModel().setChildOrders(orders);
    // Node indices stand through a reorder: the paths of the other side are read from them.
    for (std::size_t i = 0; i < orders.size(); ++i)
        (forward ? m_orders[i].after : m_orders[i].before) = pathOf(m_tree, orders[i].first);
    (forward ? m_focusAfter : m_focusBefore) = pathOf(m_tree, focus);
    if (focus && (m_doneBefore || !forward))
        showChanged(focus);
}

void ReorderChildren::redo()
{
    if (skipRedo())
        return;
    apply(true);
    m_doneBefore = true;
}

void ReorderChildren::undo()
{
    apply(false);
}

StepGroup::StepGroup(const StepGroup& other) : TreeChange(other)
{
    for (const auto& change : other.m_changes) {
        auto* copy = static_cast<TreeChange*>(change->carriedOver());
        copy->doneWithItsGroup();
        m_changes.emplace_back(copy);
    }
}

void StepGroup::add(TreeChange* change)
{
    m_changes.emplace_back(change);
    change->redo();
}

void StepGroup::redo()
{
    if (skipRedo())
        return;
    if (m_doneBefore) {
        for (const auto& change : m_changes)
            change->redo();
    }
    m_doneBefore = true;  // the first time, each change was made as it came
}

void StepGroup::undo()
{
    for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change)
        (*change)->undo();
}

RenameNode::RenameNode(TreeView& tree, const QString& text, int node, const QString& label)
    : TreeChange(tree, text),
      m_node(pathOf(tree, node)),
      m_old(tree.nodes().item(node).text),
      m_new(label)
{
}

void RenameNode::redo()
{
    if (skipRedo())
        return;
    const int node = nodeAt(m_tree, m_node);
    m_tree.treeModel().setText(node, m_new);
    if (m_doneBefore)
        showChanged(node);
    m_doneBefore = true;
}

void RenameNode::undo()
{
    const int node = nodeAt(m_tree, m_node);
    m_tree.treeModel().setText(node, m_old);
    showChanged(node);
}

bool RenameNode::mergeWith(const QUndoCommand* other)
{
    const auto* rename = static_cast<const RenameNode*>(other);
    if (rename->m_node != m_node || m_carried || rename->m_carried)
        return false;
    m_new = rename->m_new;
    return true;
}

RelabelNodes::RelabelNodes(TreeView& tree, const QString& text,
                           const std::vector<std::pair<int, QString>>& labels)
    : TreeChange(tree, text)
{
    const Nodes& nodes = tree.nodes();
    const std::vector<int> order = nodes.readingOrder();
    std::vector<int> placeOf(order.size() + 1, -1);
    for (std::size_t place = 0; place < order.size(); ++place)
        placeOf[std::size_t(order[place])] = int(place);
    m_labels.reserve(labels.size());
    for (const auto& [node, label] : labels)
        m_labels.push_back({placeOf[std::size_t(node)], nodes.item(node).text, label});
    std::sort(m_labels.begin(), m_labels.end(),
              [](const Relabelled& a, const Relabelled& b) { return a.place < b.place; });
}

void RelabelNodes::apply(bool forward)
{
    const std::vector<int> order = m_tree.nodes().readingOrder();
    std::vector<std::pair<int, QString>> labels;
    labels.reserve(m_labels.size());
    for (const Relabelled& label : m_labels)
        labels.emplace_back(order[std::size_t(label.place)], forward ? label.after : label.before);
    m_tree.treeModel().setTexts(labels);
    if (m_doneBefore && !labels.empty())
        showChanged(labels.front().first);
}

void RelabelNodes::redo()
{
    if (skipRedo())
        return;
    apply(true);
    m_doneBefore = true;
}

void RelabelNodes::undo()
{
    apply(false);
}

namespace {
// What a step holds besides its nodes: the object, its text, its paths.
constexpr qint64 StepOverhead = 256;

qint64 costOf(const RowPath& path)
{
    return qint64(path.capacity() * sizeof(int));
}
}  // namespace

qint64 InsertNodes::memoryCost() const
{
    return StepOverhead + costOf(m_parent) + m_nodes.memoryCost();
}

qint64 RemoveNode::memoryCost() const
{
    qint64 cost = StepOverhead;
    for (const Removed& removed : m_removed)
        cost += costOf(removed.parent) + removed.nodes.memoryCost() + qint64(sizeof(Removed));
    return cost;
}

qint64 ReplaceTree::memoryCost() const
{
    return StepOverhead + m_before.memoryCost() + m_after.memoryCost();
}

qint64 MoveNode::memoryCost() const
{
    return StepOverhead + costOf(m_from) + costOf(m_toParent) + costOf(m_to) + costOf(m_fromParent);
}

qint64 ReorderChildren::memoryCost() const
{
    qint64 cost = StepOverhead;
    for (const Reordered& reordered : m_orders)
        cost += costOf(reordered.before) + costOf(reordered.after) +
                qint64(reordered.rows.capacity() * sizeof(int));
    return cost;
}

qint64 StepGroup::memoryCost() const
{
    qint64 cost = StepOverhead;
    for (const auto& change : m_changes)
        cost += change->memoryCost();
    return cost;
}

qint64 RelabelNodes::memoryCost() const
{
    qint64 cost = StepOverhead + qint64(m_labels.capacity() * sizeof(Relabelled));
    for (const Relabelled& label : m_labels)
        cost += (label.before.size() + label.after.size()) * qint64(sizeof(QChar));
    return cost;
}

qint64 RenameNode::memoryCost() const
{
    return StepOverhead + costOf(m_node) + (m_old.size() + m_new.size()) * qint64(sizeof(QChar));
}

}  // namespace quendle
