// SPDX-License-Identifier: MIT
// The change of parent: confirmed, then completed by the next node clicked or chosen.
#include "commands/parentchange.h"

#include "commands/treechanges.h"
#include "window/treeview.h"

#include <algorithm>
#include <memory>

namespace quendle {

void ParentChange::beginChangeParent()
{
    if (refuseWithoutNodes())
        return;
    if (m_dialogs.message(tr("Will click mouse for select new parent node. Continue ?"),
                          MessageIcon::Information, MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    std::vector<int> moving = m_tree.selectedNodes();
    if (moving.size() <= 1)
        moving = {m_tree.selectedNode()};
    m_waiting.armChangeParent(moving);
}

void ParentChange::finishChangeParent()
{
    if (!m_waiting.isAwaitingNewParent())
        return;
    const int newParent = m_tree.selectedNode();
    std::vector<int> moving = m_waiting.takeMovingNodes();
    QString why;
    if (moving.empty() || moving.front() == 0)
        why = tr("The node chosen to be moved is no longer in the tree.");
    else if (newParent == 0)
        why = CommandPart::tr("No node selected");  // as the other commands say it
    moving.erase(std::remove(moving.begin(), moving.end(), 0), moving.end());
    const Nodes& nodes = m_tree.nodes();
    for (std::size_t i = 0; i < moving.size() && why.isEmpty(); ++i)
        why = Nodes::moveRefusal(nodes.item(moving[i]), nodes.item(newParent));
    if (!why.isEmpty()) {
        m_dialogs.showError(why);
        return;
    }
    moveUnder(moving, newParent);
}

void ParentChange::moveUnder(const std::vector<int>& moving, int newParent)
{
    const Nodes& nodes = m_tree.nodes();
    // Each becomes the new parent's last child, in tree order: one step for them all.
    auto group = std::make_unique<StepGroup>(m_document, tr("Change Node Parent"));
    for (const int node : moving) {
        const bool sibling = nodes.item(node).parent == &nodes.item(newParent);
        const int last = nodes.childCountOf(newParent) - (sibling ? 1 : 0);
        if (sibling && nodes.item(node).row() == last)
            continue;  // there already
        group->add(new MoveNode(m_document, tr("Change Node Parent"), node, newParent, last));
    }
    if (!group->isEmpty())
        record(group.release());
    // The new parent opens, so that the nodes moved show in it; it stays the node selected,
    // as the click that chose it made it.
    for (const int node : moving)
        m_tree.ensureVisible(node);
    m_tree.ensureVisible(newParent);
}

bool ParentChange::completeChangeParent()
{
    if (!m_waiting.isAwaitingNewParent())
        return false;
    finishChangeParent();
    return true;
}

bool ParentChange::cancelChangeParent()
{
    if (!m_waiting.isAwaitingNewParent())
        return false;
    m_waiting.disarmChangeParent();
    return true;
}

}  // namespace quendle
