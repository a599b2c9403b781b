// Editing without prompts: adding and renaming in place, reordering by keys, drag and drop,
// and the keys of an armed change of parent.
#include "commands/commands.h"

#include "commands/treechanges.h"
#include "window/treeview.h"

namespace quendle {

void Commands::setArmed(bool armed)
{
    const bool changed = armed != m_awaitingNewParent;
    m_awaitingNewParent = armed;
    if (changed && m_armedChanged)
        m_armedChanged(armed);
}

void Commands::addNodeInPlace(NewNode where)
{
    if (where == NewNode::After && completeChangeParent())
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
    const int added =
        m_tree.treeModel().insertAt(place.parent, place.row, QStringLiteral("New Node"));
    m_pendingNode = nodes.handle(added);
    m_tree.ensureVisible(added);
    m_tree.selectNode(added);
    m_tree.edit(m_tree.treeModel().indexOf(added));
}

int Commands::pendingNode() const
{
    return m_tree.nodes().find(m_pendingNode);
}

void Commands::dropPendingNode()
{
    const int node = m_tree.nodes().find(std::exchange(m_pendingNode, {}));
    if (node == 0)
        return;
    const Nodes& nodes = m_tree.nodes();
    const int parent = nodes.parentOf(node);
    const int row = nodes.item(node).row();
    m_tree.remove(node);
    // The selection goes back where it was, near the place of the node that went.
    const int children = nodes.childCountOf(parent);
    const int near = row < children ? nodes.childAt(parent, row)
                     : children     ? nodes.childAt(parent, children - 1)
                                    : parent;
    if (near)
        m_tree.selectNode(near);
}

void Commands::labelEditorClosed()
{
    if (m_pendingNode.isNull())
        return;
    // Closed without a label kept: Escape, or a refused label. The editor is still going;
    // the node goes once it has.
    QMetaObject::invokeMethod(
        &m_tree, [this] { dropPendingNode(); }, Qt::QueuedConnection);
}

bool Commands::completeChangeParent()
{
    if (!m_awaitingNewParent)
        return false;
    finishChangeParent();
    return true;
}

bool Commands::cancelChangeParent()
{
    if (!m_awaitingNewParent)
        return false;
    setArmed(false);
    return true;
}

void Commands::moveSelected(std::optional<Place> (Nodes::*where)(int) const, const QString& caption)
{
    const int selected = m_tree.selectedNode();
    if (selected == 0)
        return;
    const std::optional<Place> place = (m_tree.nodes().*where)(selected);
    if (!place)
        return;  // at an end: nothing moves, nothing is shown
    record(new MoveNode(m_tree, caption, selected, place->parent, place->row, true));
}

void Commands::moveSelectedUp()
{
    moveSelected(&Nodes::placeAbove, QStringLiteral("Move Up"));
}

void Commands::moveSelectedDown()
{
    moveSelected(&Nodes::placeBelow, QStringLiteral("Move Down"));
}

void Commands::moveSelectedIn()
{
    moveSelected(&Nodes::placeInside, QStringLiteral("Move In"));
}

void Commands::moveSelectedOut()
{
    moveSelected(&Nodes::placeOutside, QStringLiteral("Move Out"));
}

void Commands::dropNode(int node, const Place& drop)
{
    disarmChangeParent();
    const std::optional<Place> place = m_tree.nodes().placeDropped(node, drop);
    if (!place)
        return;
    record(
        new MoveNode(m_tree, QStringLiteral("Move Node"), node, place->parent, place->row, true));
}

}  // namespace quendle
