// SPDX-License-Identifier: MIT
// The change of parent: confirmed, then completed by the next node clicked or chosen.
#include "commands/parentchange.h"

#include "commands/treechanges.h"
#include "window/treeview.h"

#include <memory>
#include <utility>

namespace quendle {

// Moves the selected nodes under another parent in two stages. The first asks, keeps the nodes as
// handles and arms the change; the second takes whatever node is selected by then as the new
// parent. The tree can change between the two, so the handles are looked up again, and the move is
// checked, before anything is recorded. A move of several nodes is recorded as one step.
void ParentChange::beginChangeParent()
{
    if (refuseWithoutNodes())
        return;
    if (m_dialogs.message(tr("Will click mouse for select new parent node. Continue ?"),
                          MessageIcon::Information, MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    m_movingNode = m_tree.nodes().handle(m_tree.selectedNode());
    // A cancelled change leaves its handles here; without this they would join the next move.
    m_movingWith.clear();
    if (const std::vector<int> chosen = m_tree.selectedNodes(); chosen.size() > 1) {
        m_movingNode = m_tree.nodes().handle(chosen.front());
        for (std::size_t i = 1; i < chosen.size(); ++i)
            m_movingWith.push_back(m_tree.nodes().handle(chosen[i]));
    }
    setArmed(true);
}

void ParentChange::finishChangeParent()
{
    if (!m_awaitingNewParent)
        return;
    // Disarmed before the checks, so a refused move also ends the change and it has to be begun
    // again.
    setArmed(false);
    const int newParent = m_tree.selectedNode();
    const int movingNode = m_tree.nodes().find(std::exchange(m_movingNode, {}));
    QString why;
    if (movingNode == 0)
        why = tr("The node chosen to be moved is no longer in the tree.");
    else if (newParent == 0)
        why = CommandPart::tr("No node selected");  // as the other commands say it
    else
        why = Nodes::moveRefusal(m_tree.nodes().item(movingNode), m_tree.nodes().item(newParent));
    if (!why.isEmpty()) {
        m_dialogs.showError(why);
        return;
    }
    const Nodes& nodes = m_tree.nodes();
    if (!m_movingWith.empty()) {
        finishChangeParentOfSeveral(movingNode, newParent);
        return;
    }
    const Node& moving = nodes.item(movingNode);
    // The last child: counted among the children it has already when it is one of them.
    const bool sibling = moving.parent == &nodes.item(newParent);
    // The row is counted without the moving node: as one of three children its last row is 2,
    // while coming from another parent it gets row 3.
    const int last = nodes.childCountOf(newParent) - (sibling ? 1 : 0);
    if (sibling && moving.row() == last) {
        m_tree.ensureVisible(newParent);  // there already: nothing moves
        return;
    }
    record(new MoveNode(m_tree, tr("Change Node Parent"), movingNode, newParent, last));
}

void ParentChange::finishChangeParentOfSeveral(int first, int newParent)
{
    const Nodes& nodes = m_tree.nodes();
    std::vector<int> moving{first};
    for (const NodeHandle& handle : std::exchange(m_movingWith, {})) {
        // Further nodes that have since left the tree are skipped.
        if (const int node = nodes.find(handle))
            moving.push_back(node);
    }
    // All are checked before the first step is made, so one refusal leaves every node where it is.
    for (const int node : moving) {
        if (const QString why = Nodes::moveRefusal(nodes.item(node), nodes.item(newParent));
            !why.isEmpty()) {
            m_dialogs.showError(why);
            return;
        }
    }
    // Each becomes the new parent's last child, in tree order: one step for them all.
    auto group = std::make_unique<StepGroup>(m_tree, tr("Change Node Parent"));
    for (const int node : moving) {
        const bool sibling = nodes.item(node).parent == &nodes.item(newParent);
        const int last = nodes.childCountOf(newParent) - (sibling ? 1 : 0);
        if (sibling && nodes.item(node).row() == last)
            continue;  // there already
        group->add(new MoveNode(m_tree, tr("Change Node Parent"), node, newParent, last));
    }
    // With every node in place already, no empty step enters the history.
    if (group->isEmpty()) {
        m_tree.ensureVisible(newParent);
        return;
    }
    record(group.release());
}

// Gives 0 unless armed, because a cancelled change keeps its handle; of several nodes it gives
// only the first.
int ParentChange::movingNode() const
{
    return m_awaitingNewParent ? m_tree.nodes().find(m_movingNode) : 0;
}

void ParentChange::setArmed(bool armed)
{
    const bool changed = armed != m_awaitingNewParent;
    m_awaitingNewParent = armed;
    // Armed again, it is told again: another node now waits to move.
    if ((changed || armed) && m_armedChanged)
        m_armedChanged(armed);
}

// True means the change was armed and is now over, even if the move was refused.
bool ParentChange::completeChangeParent()
{
    if (!m_awaitingNewParent)
        return false;
    finishChangeParent();
    return true;
}

bool ParentChange::cancelChangeParent()
{
    if (!m_awaitingNewParent)
        return false;
    setArmed(false);
    return true;
}

}  // namespace quendle
