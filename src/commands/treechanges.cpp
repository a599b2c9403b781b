// SPDX-License-Identifier: MIT
#include "commands/treechanges.h"

#include <algorithm>

namespace quendle {

// Picks what to show once the node at `row` is gone. With three children, row 1 gives the child
// now at row 1, row 5 gives the last child, and a parent left without children is given itself.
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

// The parent is kept by identity, as its index may differ by the time the step is redone. The
// entries of depth 0 are counted because each becomes a child of `parent`, in rows next to one
// another from `row` on.
InsertNodes::InsertNodes(Document& document, const QString& text, int parent, int row,
                         Outline nodes, Naming naming)
    : TreeChange(document, text),
      m_parent(document.nodes().idOf(parent)),
      m_row(row),
      m_nodes(nodes),
      m_tops(int(std::count_if(nodes.begin(), nodes.end(),
                               [](const OutlineEntry& e) { return e.depth == 0; }))),
      m_naming(naming == Naming::InPlace)
{
}

void InsertNodes::redo()
{
    if (skipRedo())
        return;
    const int parent = at(m_parent);
    // Identities are made on the first run and used again by every redo, so that later steps in
    // the history, which name nodes by identity, still find these.
    if (m_ids.empty())
        m_ids = Nodes::newIds(m_nodes.size());
    model().insertOutline(parent, m_row, m_nodes.unpacked(), m_ids);
    m_added = nodes().childAt(parent, m_row);
    // The top nodes stand in the rows from m_row on: with m_row 2 and three tops, rows 2, 3 and 4.
    // Undo needs only these.
    if (m_topIds.empty()) {
        for (int top = 0; top < m_tops; ++top)
            m_topIds.push_back(idOf(nodes().childAt(parent, m_row + top)));
    }
    // Done the first time, the new node is only brought into view, as the commands always did.
    if (m_doneBefore)
        showChanged(m_added);
    else
        m_document.show(ChangeShown::InView, m_added);
    m_doneBefore = true;
}

void InsertNodes::undo()
{
    // Each identity is looked up just before its removal, since the removal before it may have
    // moved the indices.
    for (const NodeId top : m_topIds)
        model().remove(at(top));
    showChanged(nodeNear(at(m_parent), m_row));
    // A node given up while it was named leaves the history with its step: no redo brings
    // it back.
    if (m_naming)
        setObsolete(true);
}

// The undo stack has already run `other` when it calls this, and drops it when the answer is true.
// So a node added, then named or moved while its naming is open, stays one step, and one undo
// takes it away.
bool InsertNodes::mergeWith(const QUndoCommand* other)
{
    const NodeId named = m_topIds.empty() ? NodeId() : m_topIds.front();
    if (const auto* label = dynamic_cast<const RenameNode*>(other)) {
        if (!m_naming || label->node() != named)
            return false;
        // The label kept ends the naming: the step adds the node as it now stands.
        m_nodes = PackedOutline({{0, label->label()}});
        // From here on an undo leaves the step in the history, to be redone with the label kept.
        m_naming = false;
        return true;
    }
    if (const auto* move = dynamic_cast<const MoveNode*>(other)) {
        if (!m_naming || move->node() != named)
            return false;
        // The move has been made, so the tree tells where the node stands now; a redo inserts it
        // there directly. Undo needs no change, as it finds the node by identity.
        const int node = at(named);
        m_parent = idOf(nodes().parentOf(node));
        m_row = nodes().item(node).row();
        return true;
    }
    return false;
}

RemoveNode::RemoveNode(Document& document, const QString& text, int node)
    : RemoveNode(document, text, std::vector<int>{node})
{
}

// `nodes` comes in tree order and is stored last first. Every row is read while all the nodes
// still stand, so it is the right one for undo, which puts them back first to last: of rows 2 and
// 3, row 2 returns before row 3.
RemoveNode::RemoveNode(Document& document, const QString& text, const std::vector<int>& nodes)
    : TreeChange(document, text)
{
    const Nodes& all = document.nodes();
    m_removed.reserve(nodes.size());
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        NodeIds ids;
        Outline outline = all.outlineOf(*node, &ids);
        m_removed.push_back({all.idOf(all.parentOf(*node)), all.item(*node).row(),
                             PackedOutline(outline, std::move(ids))});
    }
}

void RemoveNode::redo()
{
    if (skipRedo())
        return;
    // Each removal moves every index the views keep: the selection of the nodes going,
    // a thousand of them perhaps, goes first.
    if (m_removed.size() > 1)
        m_document.show(ChangeShown::SelectionGoing);
    // Nodes side by side go as one removal of rows: every removal makes the views walk
    // every index they keep, and a range of shown rows taken by Shift+click is a few runs
    // of siblings, however many nodes it holds.
    struct Run {
        NodeId parent;
        int row;
        int count;
    };
    // The runs are worked out before anything is removed, while every node can still be looked up.
    std::vector<Run> runs;
    for (const Removed& removed : m_removed) {
        const int index = at(removed.nodes.ids().front());
        const Node& node = nodes().item(index);
        const NodeId parent = nodes().idOf(nodes().parentOf(index));
        // The nodes come last first, so a run grows towards lower rows: rows 4, 3 and 2 of one
        // parent give row 4 count 1, then row 3 count 2, then row 2 count 3.
        if (!runs.empty() && runs.back().parent == parent && runs.back().row == node.row() + 1) {
            --runs.back().row;
            ++runs.back().count;
        } else {
            runs.push_back({parent, node.row(), 1});
        }
    }
    // Later runs go first, so the rows of the runs still waiting stay true. The parent's index may
    // move all the same, hence the lookup by identity for each run.
    for (const Run& run : runs)
        model().removeChildren(at(run.parent), run.row, run.count);
    if (m_doneBefore && !m_removed.empty()) {
        const Removed& first = m_removed.back();  // the first in tree order
        showChanged(nodeNear(at(first.parent), first.row));
    }
    m_doneBefore = true;
}

void RemoveNode::undo()
{
    // The last in tree order went first: each comes back, the other way round, to the row
    // it had when it went.
    for (auto removed = m_removed.rbegin(); removed != m_removed.rend(); ++removed) {
        // The nodes return under their old identities, so that the steps before this one can still
        // find them when they are undone.
        model().insertOutline(at(removed->parent), removed->row, removed->nodes.unpacked(),
                              removed->nodes.ids());
    }
    showChanged(m_removed.empty() ? 0 : at(m_removed.back().nodes.ids().front()));
}

namespace {
// The whole tree as it stands, with its nodes' identities.
PackedOutline wholeTree(const Nodes& nodes)
{
    NodeIds ids;
    Outline outline = nodes.outlineOf(0, &ids);
    return PackedOutline(outline, std::move(ids));
}
}  // namespace

// The tree to come back to is copied here, so the step must be made before the tree is changed.
ReplaceTree::ReplaceTree(Document& document, const QString& text, Outline after)
    : TreeChange(document, text), m_before(wholeTree(document.nodes())), m_after(after)
{
}

// m_after stays empty for now, and m_afterKept says so: the first undo has to fill it from the
// tree.
ReplaceTree::ReplaceTree(Document& document, const QString& text, std::shared_ptr<Nodes> read)
    : TreeChange(document, text),
      m_before(wholeTree(document.nodes())),
      m_read(std::move(read)),
      m_afterKept(false)
{
}

void ReplaceTree::redo()
{
    if (skipRedo())
        return;
    // Only the first run comes this way: the nodes read are swapped in rather than copied, and
    // m_read, left with the emptied ones, is let go. Any later redo follows an undo, which has
    // filled m_after.
    if (m_read) {
        model().rebuild([this](Nodes& nodes) {
            nodes.clear();
            nodes.swap(*m_read);
        });
        m_read.reset();
        // What it read is kept for a redo only once it is undone: until then the tree
        // itself holds it, and a large file is not held twice.
    } else {
        // An outline given without identities gets them once, and each later redo uses the same
        // ones.
        if (m_after.ids().empty())
            m_after.setIds(Nodes::newIds(m_after.size()));
        model().replaceAll(m_after.unpacked(), m_after.ids());
    }
    if (m_doneBefore)
        showChanged(nodes().count() == 0 ? 0 : 1);
    m_doneBefore = true;
}

void ReplaceTree::undo()
{
    // The steps made after this one are undone by now, so the tree is again as this step left it.
    // It is copied with its identities, which those later steps need on redo, and only the first
    // time.
    if (!m_afterKept) {
        m_after = wholeTree(nodes());
        m_afterKept = true;
    }
    model().replaceAll(m_before.unpacked(), m_before.ids());
    showChanged(m_before.isEmpty() ? 0 : 1);
}

MoveNode::MoveNode(Document& document, const QString& text, int node, int newParent, int row,
                   bool selectMoved)
    : TreeChange(document, text),
      m_node(document.nodes().idOf(node)),
      m_toParent(document.nodes().idOf(newParent)),
      m_toRow(row),
      m_selectMoved(selectMoved)
{
}

void MoveNode::redo()
{
    if (skipRedo())
        return;
    // The place left is read right before each move, not when the step is made, so that undo
    // returns the node to the row it had at that moment.
    const int node = at(m_node);
    m_fromParent = idOf(nodes().parentOf(node));
    m_fromRow = nodes().item(node).row();
    // m_toRow is the row the node has once moved, counted without its old place: to send the first
    // of three siblings to the end, it is 2.
    model().moveToRow(node, at(m_toParent), m_toRow);
    // The new parent opens: the node moved stays in view.
    if (m_doneBefore || m_selectMoved)
        showChanged(node);
    else
        m_document.show(ChangeShown::InView, node);
    m_doneBefore = true;
}

void MoveNode::undo()
{
    const int node = at(m_node);
    model().moveToRow(node, at(m_fromParent), m_fromRow);
    showChanged(node);
}

// Each order lists a parent's children as they shall stand, and what is kept is the row each has
// now: A, B, C to become C, A, B is kept as 2, 0, 1. The step must therefore be made before the
// children are reordered.
ReorderChildren::ReorderChildren(Document& document, const QString& text,
                                 const std::vector<std::pair<int, std::vector<int>>>& orders,
                                 int focus)
    : TreeChange(document, text), m_focus(document.nodes().idOf(focus))
{
    const Nodes& nodes = document.nodes();
    for (const auto& [parent, children] : orders) {
        Reordered reordered{nodes.idOf(parent), {}};
        reordered.rows.reserve(children.size());
        for (const int child : children)
            reordered.rows.push_back(nodes.item(child).row());
        m_orders.push_back(std::move(reordered));
    }
}

void ReorderChildren::apply(bool forward)
{
    const Nodes& nodes = this->nodes();
    std::vector<std::pair<int, std::vector<int>>> orders;
    orders.reserve(m_orders.size());
    for (const Reordered& reordered : m_orders) {
        const int parent = at(reordered.parent);
        const std::vector<int> children = nodes.childrenOf(parent);
        std::vector<int> order(children.size());
        // Forward, the child at the kept row comes to `row`; back, the child at `row` returns to
        // the kept row. With 2, 0, 1 kept, undoing C, A, B puts C in row 2, A in row 0 and B in
        // row 1. Each list must name all the children of its parent, or places in `order` stay 0.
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
    // A focus of 0 shows nothing, and neither does the first run; an undo or a later redo does.
    if (const int focus = at(m_focus); focus && (m_doneBefore || !forward))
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

// The copy gets steps of its own, in the same order, rather than sharing those of `other`.
StepGroup::StepGroup(const StepGroup& other) : TreeChange(other)
{
    for (const auto& change : other.m_changes) {
        auto* copy = static_cast<TreeChange*>(change->carriedOver());
        copy->doneWithItsGroup();
        m_changes.emplace_back(copy);
    }
}

// Takes ownership of `change` and makes it at once, so that the caller can work out the next one
// from the tree as it now stands: two nodes from elsewhere, appended to a parent of three
// children, go to rows 3 and 4.
void StepGroup::add(TreeChange* change)
{
    m_changes.emplace_back(change);
    change->redo();
}

void StepGroup::redo()
{
    if (skipRedo())
        return;
    // The undo stack calls redo when the group is pushed, but add() has made the changes by then;
    // making them again would apply each twice.
    if (m_doneBefore) {
        for (const auto& change : m_changes)
            change->redo();
    }
    m_doneBefore = true;  // the first time, each change was made as it came
}

void StepGroup::undo()
{
    // Last to first, because the rows a step holds are true only in the tree as that step left it.
    for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change)
        (*change)->undo();
}

// The old label is read from the tree here, so the step must be made before the label changes.
RenameNode::RenameNode(Document& document, const QString& text, int node, const QString& label)
    : TreeChange(document, text),
      m_node(document.nodes().idOf(node)),
      m_old(document.nodes().item(node).text),
      m_new(label)
{
}

void RenameNode::redo()
{
    if (skipRedo())
        return;
    const int node = at(m_node);
    model().setText(node, m_new);
    if (m_doneBefore)
        showChanged(node);
    m_doneBefore = true;
}

void RenameNode::undo()
{
    const int node = at(m_node);
    model().setText(node, m_old);
    showChanged(node);
}

bool RenameNode::mergeWith(const QUndoCommand* other)
{
    const auto* rename = dynamic_cast<const RenameNode*>(other);
    if (!rename || rename->m_node != m_node || m_carried || rename->m_carried)
        return false;
    // Only the new label is taken over and m_old stays: a node renamed from A to B and then to C
    // goes back to A in one undo. The tree already shows the later label.
    m_new = rename->m_new;
    return true;
}

RelabelNodes::RelabelNodes(Document& document, const QString& text,
                           const std::vector<std::pair<int, QString>>& labels)
    : TreeChange(document, text)
{
    // Kept in reading order, so that the first shown after an undo or a redo is the
    // first in the tree.
    const Nodes& nodes = document.nodes();
    const std::vector<int> order = nodes.readingOrder();
    // Turns the reading order round, from node to place: the order 3, 1, 2 gives node 3 place 0,
    // node 1 place 1 and node 2 place 2. The extra element is there because nodes count from 1.
    std::vector<int> placeOf(order.size() + 1, -1);
    for (std::size_t place = 0; place < order.size(); ++place)
        placeOf[std::size_t(order[place])] = int(place);
    std::vector<std::pair<int, QString>> sorted = labels;
    std::sort(sorted.begin(), sorted.end(), [&placeOf](const auto& a, const auto& b) {
        return placeOf[std::size_t(a.first)] < placeOf[std::size_t(b.first)];
    });
    m_labels.reserve(sorted.size());
    // The label each node has now is kept for undo, so this too must run before the change.
    for (auto& [node, label] : sorted)
        m_labels.push_back({nodes.idOf(node), nodes.item(node).text, std::move(label)});
}

void RelabelNodes::apply(bool forward)
{
    std::vector<std::pair<int, QString>> labels;
    labels.reserve(m_labels.size());
    for (const Relabelled& label : m_labels)
        labels.emplace_back(at(label.node), forward ? label.after : label.before);
    // All the labels go to the model in one call, not one call for each node.
    model().setTexts(labels);
    // m_doneBefore is still false during the first redo, so the view stays where it is then;
    // afterwards the first node in reading order is shown.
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

// Counts the room the vector has taken, which may be more than its identities fill.
qint64 costOf(const NodeIds& ids)
{
    return qint64(ids.capacity() * sizeof(NodeId));
}
}  // namespace

qint64 InsertNodes::memoryCost() const
{
    return StepOverhead + costOf(m_ids) + costOf(m_topIds) + m_nodes.memoryCost();
}

qint64 RemoveNode::memoryCost() const
{
    qint64 cost = StepOverhead;
    for (const Removed& removed : m_removed)
        cost += removed.nodes.memoryCost() + qint64(sizeof(Removed));
    return cost;
}

// After a tree was swapped in, m_after is empty until the first undo, so the cost of the step
// rises then.
qint64 ReplaceTree::memoryCost() const
{
    return StepOverhead + m_before.memoryCost() + m_after.memoryCost();
}

// A move holds identities and rows but no labels, so the fixed part covers it.
qint64 MoveNode::memoryCost() const
{
    return StepOverhead;
}

qint64 ReorderChildren::memoryCost() const
{
    qint64 cost = StepOverhead;
    for (const Reordered& reordered : m_orders)
        cost += qint64(sizeof(Reordered) + reordered.rows.capacity() * sizeof(int));
    return cost;
}

// Every step inside brings its own overhead: a group of three moves costs 4 times 256, or 1024
// bytes.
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
    // Both labels count, as the step holds the one before and the one after for each node.
    for (const Relabelled& label : m_labels)
        cost += (label.before.size() + label.after.size()) * qint64(sizeof(QChar));
    return cost;
}

// A QChar takes two bytes: a label of 2 characters renamed to one of 4 costs 256 + 12 = 268.
qint64 RenameNode::memoryCost() const
{
    return StepOverhead + (m_old.size() + m_new.size()) * qint64(sizeof(QChar));
}

}  // namespace quendle
