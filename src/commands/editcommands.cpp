// SPDX-License-Identifier: MIT
// Growing, pruning and rearranging the tree, in prompts and in place, and undo and redo.
#include "commands/editcommands.h"

#include "commands/parentchange.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "tree/failure.h"
#include "tree/treefilter.h"
#include "window/treeview.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace quendle {

bool EditCommands::askNodeName(QString& text, const QString& caption)
{
    text = m_dialogs.inputText(tr("Enter Node Name:"), caption, text);
    return !text.isEmpty() && !refuseLabel(text);
}

bool EditCommands::renameNode(int node, const QString& text)
{
    const bool pending = node != 0 && node == pendingNode();
    if (pending && (text.isEmpty() || !Nodes::labelRefusal(text).isEmpty())) {
        // An emptied label adds nothing, as Cancel in the prompt; a refused one too, with the
        // reason. The node goes once the editor has.
        if (!text.isEmpty())
            QMetaObject::invokeMethod(
                &m_tree, [this, text] { refuseLabel(text); }, Qt::QueuedConnection);
        return false;
    }
    if (pending) {
        m_pendingNode = {};
        m_addedBeside = {};
        const Nodes& nodes = m_tree.nodes();
        m_tree.treeModel().setText(node, text);
        record(new InsertNodes(m_tree, tr("Add Node"), nodes.parentOf(node), nodes.item(node).row(),
                               {{0, text}}, true));
        return true;
    }
    if (text.isEmpty())
        return false;  // an emptied label keeps its old text
    if (!Nodes::labelRefusal(text).isEmpty()) {
        // The editor is still closing: a box shown now would take its focus and have it
        // commit again, so the refusal shows once the editor is gone.
        QMetaObject::invokeMethod(
            &m_tree, [this, text] { refuseLabel(text); }, Qt::QueuedConnection);
        return false;
    }
    if (m_tree.label(node) != text)
        record(new RenameNode(m_tree, tr("Rename Node"), node, text));
    return true;
}

void EditCommands::appendNode()
{
    if (refuseWhenFull())
        return;
    QString text = tr("New Node");
    if (!askNodeName(text, tr("Append Node")))
        return;
    record(
        new InsertNodes(m_tree, tr("Append Node"), 0, m_tree.nodes().childCountOf(0), {{0, text}}));
}

void EditCommands::addBesideSelected(const QString& caption, bool asChild)
{
    if (m_tree.count() == 0) {
        appendNode();
        return;
    }
    if (refuseWithoutSelection() || refuseWhenFull())
        return;
    QString text = tr("New Node");
    if (!askNodeName(text, caption))
        return;
    const int selected = m_tree.selectedNode();
    if (selected == 0)
        return;
    const Nodes& nodes = m_tree.nodes();
    const int parent = asChild ? selected : nodes.parentOf(selected);
    const int row = asChild ? nodes.childCountOf(selected) : nodes.item(selected).row();
    record(new InsertNodes(m_tree, caption, parent, row, {{0, text}}));
}

void EditCommands::insertNode()
{
    addBesideSelected(tr("Insert Node"), false);
}

void EditCommands::addChildNode()
{
    addBesideSelected(tr("Add Child Node"), true);
}

void EditCommands::deleteNode()
{
    if (refuseWithoutNodes())
        return;
    if (m_dialogs.message(tr("Selected node will be delete. Continue ?"), MessageIcon::Question,
                          MessageButtons::OkCancel, tr("Delete Node")) != MessageResult::Ok)
        return;
    // Every node selected, with its subtree, as one step.
    if (const std::vector<int> chosen = m_tree.selectedNodes(); !chosen.empty())
        record(new RemoveNode(m_tree, tr("Delete Node"), chosen));
}

void EditCommands::clearTree()
{
    if (m_dialogs.message(tr("Tree view control will be clear. Continue ?"), MessageIcon::Question,
                          MessageButtons::OkCancel, tr("Clear Tree View")) != MessageResult::Ok)
        return;
    record(new ReplaceTree(m_tree, tr("Clear Tree View"), m_tree.nodes().outlineOf(0), {}, false));
}

void EditCommands::addNodeInPlace(NewNode where)
{
    if (where == NewNode::After && m_context.parentChange->completeChangeParent())
        return;  // Enter completes an armed change of parent
    if (pendingNode() != 0 || refuseWhenFull())
        return;
    const Nodes& nodes = m_tree.nodes();
    const int selected = m_tree.selectedNode();
    Place place{0, nodes.childCountOf(0)};  // on an empty tree, or with none selected: last root
    if (selected != 0) {
        const int row = nodes.item(selected).row();
        switch (where) {
            case NewNode::After:
                place = {nodes.parentOf(selected), row + 1};
                break;
            case NewNode::Before:
                place = {nodes.parentOf(selected), row};
                break;
            case NewNode::Child:
                place = {selected, nodes.childCountOf(selected)};
                break;
        }
    }
    // The node is there while its label is typed, but is a step of the history only once the
    // label is kept.
    const int added = m_tree.treeModel().insertAt(place.parent, place.row, tr("New Node"));
    m_pendingNode = nodes.handle(added);
    m_addedBeside = nodes.handle(selected);
    m_tree.ensureVisible(added);
    m_tree.selectNode(added);
    m_tree.edit(m_tree.treeModel().indexOf(added));
}

int EditCommands::pendingNode() const
{
    return m_tree.nodes().find(m_pendingNode);
}

void EditCommands::dropPendingNode()
{
    const int node = m_tree.nodes().find(std::exchange(m_pendingNode, {}));
    if (node == 0)
        return;
    const Nodes& nodes = m_tree.nodes();
    const int parent = nodes.parentOf(node);
    const int row = nodes.item(node).row();
    m_tree.remove(node);
    // The selection goes back to the node the new one was added beside, or, should that be
    // gone meanwhile, near the place of the node that went.
    int back = nodes.find(std::exchange(m_addedBeside, {}));
    if (back == 0) {
        const int children = nodes.childCountOf(parent);
        back = row < children ? nodes.childAt(parent, row)
               : children     ? nodes.childAt(parent, children - 1)
                              : parent;
    }
    if (back)
        m_tree.selectNode(back);
}

void EditCommands::labelEditorClosed()
{
    if (m_pendingNode.isNull())
        return;
    // Closed without a label kept: Escape, or a refused label. The editor is still going;
    // the node goes once it has.
    QMetaObject::invokeMethod(
        &m_tree, [this] { dropPendingNode(); }, Qt::QueuedConnection);
}

void EditCommands::moveSelected(std::optional<Place> (Nodes::*where)(int) const,
                                const QString& caption)
{
    std::vector<int> chosen = m_tree.selectedNodes();
    if (chosen.empty())
        return;
    const Nodes& nodes = m_tree.nodes();
    if (chosen.size() == 1) {
        const std::optional<Place> place = (nodes.*where)(chosen.front());
        if (!place)
            return;  // at an end: nothing moves, nothing is shown
        record(new MoveNode(m_tree, caption, chosen.front(), place->parent, place->row, true));
        return;
    }
    // Several: each moves as it would alone, the nodes that go down or out the last first,
    // so that they keep their order. A node stays where the node it would pass is one of
    // them that stayed: a block at an end stays whole.
    const bool lastFirst = where == &Nodes::placeBelow || where == &Nodes::placeOutside;
    if (lastFirst)
        std::reverse(chosen.begin(), chosen.end());
    const std::unordered_set<int> selected(chosen.begin(), chosen.end());
    const auto besideIsSelected = [&](int node) {
        const int parent = nodes.parentOf(node);
        const int row = nodes.item(node).row();
        const int beside = lastFirst ? row + 1 : row - 1;
        if (where == &Nodes::placeOutside)
            return false;
        return beside >= 0 && beside < nodes.childCountOf(parent) &&
               selected.count(nodes.childAt(parent, beside)) > 0;
    };
    auto group = std::make_unique<StepGroup>(m_tree, caption);
    // Every move moves the indexes the views keep: the selection is made again afterwards.
    m_tree.selectionModel()->clearSelection();
    for (const int node : chosen) {
        if (besideIsSelected(node))
            continue;
        if (const std::optional<Place> place = (nodes.*where)(node))
            group->add(new MoveNode(m_tree, caption, node, place->parent, place->row));
    }
    if (!group->isEmpty())
        record(group.release());
    reselect(chosen);
}

void EditCommands::reselect(const std::vector<int>& nodes)
{
    QItemSelection selection;
    for (const int node : nodes) {
        const QModelIndex index = m_tree.treeModel().indexOf(node);
        selection.select(index, index);
    }
    m_tree.selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void EditCommands::moveSelectedUp()
{
    moveSelected(&Nodes::placeAbove, tr("Move Up"));
}

void EditCommands::moveSelectedDown()
{
    moveSelected(&Nodes::placeBelow, tr("Move Down"));
}

void EditCommands::moveSelectedIn()
{
    moveSelected(&Nodes::placeInside, tr("Move In"));
}

void EditCommands::moveSelectedOut()
{
    moveSelected(&Nodes::placeOutside, tr("Move Out"));
}

void EditCommands::dropNode(int node, const Place& drop)
{
    disarmChangeParent();
    const std::optional<Place> place = m_tree.nodes().placeDropped(node, drop);
    if (!place)
        return;
    record(new MoveNode(m_tree, tr("Move Node"), node, place->parent, place->row, true));
}

void EditCommands::removeMovedOut(int node)
{
    disarmChangeParent();
    if (node == pendingNode())
        return;  // a node still being named stays with its editor
    record(new RemoveNode(m_tree, tr("Move Node"), node));
}

void EditCommands::dropNodes(const std::vector<int>& dropped, const Place& drop)
{
    disarmChangeParent();
    const Nodes& nodes = m_tree.nodes();
    const Node& target = drop.parent == 0 ? nodes.root() : nodes.item(drop.parent);
    for (const int node : dropped) {
        if (!Nodes::moveRefusal(nodes.item(node), target).isEmpty())
            return;  // one of them into its own subtree: none moves
    }
    // One after another where they were dropped, each right after the one before.
    auto group = std::make_unique<StepGroup>(m_tree, tr("Move Node"));
    m_tree.selectionModel()->clearSelection();
    Place at = drop;
    for (const int node : dropped) {
        if (const std::optional<Place> place = nodes.placeDropped(node, at))
            group->add(new MoveNode(m_tree, tr("Move Node"), node, place->parent, place->row));
        at = {nodes.parentOf(node), nodes.item(node).row() + 1};
    }
    if (!group->isEmpty())
        record(group.release());
    reselect(dropped);
}

void EditCommands::removeMovedOut(const std::vector<int>& moved)
{
    disarmChangeParent();
    std::vector<int> going;
    for (const int node : moved) {
        if (node != pendingNode())
            going.push_back(node);
    }
    if (!going.empty())
        record(new RemoveNode(m_tree, tr("Move Node"), going));
}

void EditCommands::sortChildren(SortOrder order)
{
    disarmChangeParent();
    dropPendingNode();
    const int parent = m_tree.selectedNode();
    std::vector<int> sorted = sortedChildren(m_tree.nodes(), parent, order);
    if (sorted == m_tree.nodes().childrenOf(parent))
        return;  // in order already: no step
    record(new ReorderChildren(m_tree,
                               order == SortOrder::AToZ ? tr("Sort A to Z") : tr("Sort Z to A"),
                               {{parent, std::move(sorted)}}));
}

void EditCommands::sortSubtree()
{
    disarmChangeParent();
    dropPendingNode();
    const Nodes& nodes = m_tree.nodes();
    std::vector<std::pair<int, std::vector<int>>> orders;
    // Iterative, for a chain may be as deep as the tree holds nodes.
    std::vector<int> pending{m_tree.selectedNode()};
    while (!pending.empty()) {
        const int parent = pending.back();
        pending.pop_back();
        const std::vector<int> children = nodes.childrenOf(parent);
        if (children.size() > 1) {
            std::vector<int> sorted = sortedChildren(nodes, parent, SortOrder::AToZ);
            if (sorted != children)
                orders.emplace_back(parent, std::move(sorted));
        }
        for (const int child : children) {
            if (nodes.childCountOf(child) > 0)
                pending.push_back(child);
        }
    }
    if (!orders.empty())
        record(new ReorderChildren(m_tree, tr("Sort Subtree"), orders));
}

bool EditCommands::replaceInLabels(const std::vector<int>& nodes, const QString& query,
                                   const QString& with, const QString& caption)
{
    disarmChangeParent();
    dropPendingNode();
    const Nodes& all = m_tree.nodes();
    std::vector<std::pair<int, QString>> labels;
    for (const int node : nodes) {
        QString label = replaceMatches(all.item(node).text, query, with);
        if (label == all.item(node).text)
            continue;
        // Every label is checked before any changes: all of them, or none.
        if (refuseLabel(label))
            return false;
        labels.emplace_back(node, std::move(label));
    }
    if (labels.empty())
        return false;
    record(new RelabelNodes(m_tree, caption, labels));
    return true;
}

void EditCommands::duplicateSelected()
{
    disarmChangeParent();
    dropPendingNode();
    const std::vector<int> chosen = m_tree.selectedNodes();
    if (chosen.empty())
        return;
    const Nodes& nodes = m_tree.nodes();
    qsizetype copies = 0;
    for (const int node : chosen)
        copies += qsizetype(nodes.outlineOf(node).size());
    if (!nodes.hasRoomFor(copies)) {
        m_dialogs.showError(Nodes::fullTreeMessage());
        return;
    }
    // The last first, so that each copy goes in before the nodes above it move.
    auto group = std::make_unique<StepGroup>(m_tree, tr("Duplicate"));
    std::vector<int> added;
    for (auto node = chosen.rbegin(); node != chosen.rend(); ++node) {
        auto* step = new InsertNodes(m_tree, tr("Duplicate"), nodes.parentOf(*node),
                                     nodes.item(*node).row() + 1, nodes.outlineOf(*node));
        group->add(step);
        added.push_back(step->added());
    }
    record(group.release());
    if (added.size() == 1)
        m_tree.selectNode(added.front());
    else
        reselect(added);
}

QUndoStack& EditCommands::history()
{
    return m_document.history();
}

void EditCommands::undo()
{
    disarmChangeParent();
    dropPendingNode();
    m_document.history().undo();
}

void EditCommands::redo()
{
    disarmChangeParent();
    dropPendingNode();
    m_document.history().redo();
}

}  // namespace quendle
