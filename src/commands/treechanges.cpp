// SPDX-License-Identifier: MIT
#include "commands/treechanges.h"

#include <algorithm>

namespace quendle {

namespace {

RowPath pathOf(const Nodes& nodes, int node)
{
    return node == 0 ? RowPath() : nodes.rowPath(node);
}

}  // namespace

int TreeChange::nodeNear(int parent, int row) const
{
    const Nodes& nodes = this->nodes();
    const int children = nodes.childCountOf(parent);
    if (row < children)
        return nodes.childAt(parent, row);
    if (children > 0)
        return nodes.childAt(parent, children - 1);
    return parent;
}

InsertNodes::InsertNodes(Document& document, const QString& text, int parent, int row,
                         Outline nodes, bool applied)
    : TreeChange(document, text),
      m_parent(pathOf(document.nodes(), parent)),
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
        m_added = nodes().childAt(nodes().atRowPath(m_parent), m_row);
        m_doneBefore = true;
        return;
    }
    m_added = model().insertOutline(nodes().atRowPath(m_parent), m_row, m_nodes.unpacked());
    // Done the first time, the new node is only brought into view, as the commands always did.
    if (m_doneBefore)
        showChanged(m_added);
    else
        m_document.show(ChangeShown::InView, m_added);
    m_doneBefore = true;
}

void InsertNodes::undo()
{
    for (int top = 0; top < m_tops; ++top)
        model().remove(nodes().childAt(nodes().atRowPath(m_parent), m_row));
    // Taking nodes away renumbers those added after them, the parent perhaps among them.
    showChanged(nodeNear(nodes().atRowPath(m_parent), m_row));
}

RemoveNode::RemoveNode(Document& document, const QString& text, int node)
    : RemoveNode(document, text, std::vector<int>{node})
{
}

RemoveNode::RemoveNode(Document& document, const QString& text, const std::vector<int>& nodes)
    : TreeChange(document, text)
{
    const Nodes& all = document.nodes();
    m_removed.reserve(nodes.size());
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        m_removed.push_back({pathOf(document.nodes(), all.parentOf(*node)), all.item(*node).row(),
                             PackedOutline(all.outlineOf(*node))});
}

void RemoveNode::redo()
{
    if (skipRedo())
        return;
    // Each removal moves every index the views keep: the selection of the nodes going,
    // a thousand of them perhaps, goes first.
    if (m_removed.size() > 1)
        m_document.show(ChangeShown::SelectionGoing);
    for (const Removed& removed : m_removed)
        model().remove(nodes().childAt(nodes().atRowPath(removed.parent), removed.row));
    if (m_doneBefore && !m_removed.empty()) {
        const Removed& first = m_removed.back();  // the first in tree order
        showChanged(nodeNear(nodes().atRowPath(first.parent), first.row));
    }
    m_doneBefore = true;
}

void RemoveNode::undo()
{
    int first = 0;
    for (auto removed = m_removed.rbegin(); removed != m_removed.rend(); ++removed) {
        const int added = model().insertOutline(nodes().atRowPath(removed->parent), removed->row,
                                                removed->nodes.unpacked());
        if (first == 0)
            first = added;
    }
    showChanged(first);
}

ReplaceTree::ReplaceTree(Document& document, const QString& text, Outline before, Outline after)
    : TreeChange(document, text), m_before(before), m_after(after)
{
}

ReplaceTree::ReplaceTree(Document& document, const QString& text, Outline before,
                         std::shared_ptr<Nodes> read)
    : TreeChange(document, text), m_before(before), m_read(std::move(read))
{
}

void ReplaceTree::redo()
{
    if (skipRedo())
        return;
    if (m_read) {
        model().rebuild([this](Nodes& nodes) {
            nodes.clear();
            nodes.swap(*m_read);
        });
        m_read.reset();
        m_after = PackedOutline(nodes().outlineOf(0));
    } else {
        model().replaceAll(m_after.unpacked());
    }
    if (m_doneBefore)
        showChanged(m_after.isEmpty() ? 0 : 1);
    m_doneBefore = true;
}

void ReplaceTree::undo()
{
    model().replaceAll(m_before.unpacked());
    showChanged(m_before.isEmpty() ? 0 : 1);
}

MoveNode::MoveNode(Document& document, const QString& text, int node, int newParent, int row,
                   bool selectMoved)
    : TreeChange(document, text),
      m_from(pathOf(document.nodes(), node)),
      m_toParent(pathOf(document.nodes(), newParent)),
      m_toRow(row),
      m_selectMoved(selectMoved)
{
}

void MoveNode::redo()
{
    if (skipRedo())
        return;
    const int node = nodes().atRowPath(m_from);
    const int oldParent = nodes().parentOf(node);
    m_fromRow = nodes().item(node).row();
    model().moveToRow(node, nodes().atRowPath(m_toParent), m_toRow);
    // Moves keep the nodes, so both are found again afterwards, wherever they now stand.
    m_to = pathOf(nodes(), node);
    m_fromParent = pathOf(nodes(), oldParent);
    // The new parent opens: the node moved stays in view.
    if (m_doneBefore || m_selectMoved)
        showChanged(node);
    else
        m_document.show(ChangeShown::InView, node);
    m_doneBefore = true;
}

void MoveNode::undo()
{
    const int node = nodes().atRowPath(m_to);
    model().moveToRow(node, nodes().atRowPath(m_fromParent), m_fromRow);
    showChanged(node);
}

ReorderChildren::ReorderChildren(Document& document, const QString& text,
                                 const std::vector<std::pair<int, std::vector<int>>>& orders,
                                 int focus)
    : TreeChange(document, text), m_focusBefore(pathOf(document.nodes(), focus))
{
    const Nodes& nodes = document.nodes();
    for (const auto& [parent, children] : orders) {
        Reordered reordered{pathOf(document.nodes(), parent), {}, {}};
        reordered.rows.reserve(children.size());
        for (const int child : children)
            reordered.rows.push_back(nodes.item(child).row());
        m_orders.push_back(std::move(reordered));
    }
}

void ReorderChildren::apply(bool forward)
{
    const Nodes& nodes = this->nodes();
    // Every parent and the focus are found in the tree as it stands, before any order
    // changes: a parent's row path changes as its ancestors' children are reordered.
    const int focus = nodes.atRowPath(forward ? m_focusBefore : m_focusAfter);
    std::vector<std::pair<int, std::vector<int>>> orders;
    orders.reserve(m_orders.size());
    for (const Reordered& reordered : m_orders) {
        const int parent = nodes.atRowPath(forward ? reordered.before : reordered.after);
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
    model().setChildOrders(orders);
    // Node indices stand through a reorder: the paths of the other side are read from them.
    for (std::size_t i = 0; i < orders.size(); ++i)
        (forward ? m_orders[i].after : m_orders[i].before) = pathOf(nodes, orders[i].first);
    (forward ? m_focusAfter : m_focusBefore) = pathOf(nodes, focus);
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

RenameNode::RenameNode(Document& document, const QString& text, int node, const QString& label)
    : TreeChange(document, text),
      m_node(pathOf(document.nodes(), node)),
      m_old(document.nodes().item(node).text),
      m_new(label)
{
}

void RenameNode::redo()
{
    if (skipRedo())
        return;
    const int node = nodes().atRowPath(m_node);
    model().setText(node, m_new);
    if (m_doneBefore)
        showChanged(node);
    m_doneBefore = true;
}

void RenameNode::undo()
{
    const int node = nodes().atRowPath(m_node);
    model().setText(node, m_old);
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

RelabelNodes::RelabelNodes(Document& document, const QString& text,
                           const std::vector<std::pair<int, QString>>& labels)
    : TreeChange(document, text)
{
    const Nodes& nodes = document.nodes();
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
    const std::vector<int> order = nodes().readingOrder();
    std::vector<std::pair<int, QString>> labels;
    labels.reserve(m_labels.size());
    for (const Relabelled& label : m_labels)
        labels.emplace_back(order[std::size_t(label.place)], forward ? label.after : label.before);
    model().setTexts(labels);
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
