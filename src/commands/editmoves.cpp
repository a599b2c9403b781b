// SPDX-License-Identifier: MIT
// Rearranging the tree: moves by keys, while a label is typed too, and drops of nodes dragged
// within the tree or out of it.
#include "commands/editcommands.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "document/showntree.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace quendle {

void EditCommands::indentWhileTyping(bool in)
{
    const int node = m_shown.currentNode();
    if (node == 0 || !m_shown.isEditing())
        return;
    const Nodes& nodes = m_document.nodes();
    const std::optional<Place> place = in ? nodes.placeInside(node) : placeOutside(node);
    if (!place)
        return;  // no sibling before it, or a root already: it stays, and so does the editor
    auto* move = new MoveNode(m_document, in ? tr("Move In") : tr("Move Out"), node, place->parent,
                              place->row);
    // A node still being named moves within the step that adds it.
    if (node == m_waiting.namedNode())
        move->joinNaming();
    record(move);
    m_shown.ensureVisible(node);
}

void EditCommands::moveSelected(std::optional<Place> (Nodes::*where)(int) const,
                                const QString& caption)
{
    std::vector<int> chosen = m_shown.selectedNodes();
    if (chosen.empty())
        return;
    const Nodes& nodes = m_document.nodes();
    // Move Out takes no node beyond the top of what the window shows.
    const auto placeOf = [&](int node) {
        return where == &Nodes::placeOutside ? placeOutside(node) : (nodes.*where)(node);
    };
    if (chosen.size() == 1) {
        const std::optional<Place> place = placeOf(chosen.front());
        if (!place)
            return;  // at an end: nothing moves, nothing is shown
        record(new MoveNode(m_document, caption, chosen.front(), place->parent, place->row, true));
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
    auto group = std::make_unique<StepGroup>(m_document, caption);
    // Every move moves the indexes the views keep: the selection is made again afterwards.
    m_shown.selectNodes({});
    for (const int node : chosen) {
        if (besideIsSelected(node))
            continue;
        if (const std::optional<Place> place = placeOf(node))
            group->add(new MoveNode(m_document, caption, node, place->parent, place->row));
    }
    if (!group->isEmpty())
        record(group.release());
    m_shown.selectNodes(chosen);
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
    settle();
    const std::optional<Place> place = m_document.nodes().placeDropped(node, drop);
    if (!place)
        return;
    record(new MoveNode(m_document, tr("Move Node"), node, place->parent, place->row, true));
}

void EditCommands::removeMovedOut(int node)
{
    settle();
    record(new RemoveNode(m_document, tr("Move Node"), node));
}

void EditCommands::dropNodes(const std::vector<int>& dropped, const Place& drop)
{
    settle();
    const Nodes& nodes = m_document.nodes();
    const Node& target = drop.parent == 0 ? nodes.root() : nodes.item(drop.parent);
    for (const int node : dropped) {
        if (!Nodes::moveRefusal(nodes.item(node), target).isEmpty())
            return;  // one of them into its own subtree: none moves
    }
    // One after another where they were dropped, each right after the one before.
    auto group = std::make_unique<StepGroup>(m_document, tr("Move Node"));
    m_shown.selectNodes({});
    Place at = drop;
    for (const int node : dropped) {
        if (const std::optional<Place> place = nodes.placeDropped(node, at))
            group->add(new MoveNode(m_document, tr("Move Node"), node, place->parent, place->row));
        at = {nodes.parentOf(node), nodes.item(node).row() + 1};
    }
    if (!group->isEmpty())
        record(group.release());
    m_shown.selectNodes(dropped);
}

void EditCommands::removeMovedOut(const std::vector<int>& moved)
{
    settle();
    if (!moved.empty())
        record(new RemoveNode(m_document, tr("Move Node"), moved));
}

}  // namespace quendle
