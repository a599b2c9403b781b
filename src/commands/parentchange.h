// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"
#include "tree/nodes.h"

#include <functional>
#include <vector>

namespace quendle {

// The change of parent: confirmed first, then the next node clicked (or chosen with Enter
// or Space) becomes the new parent of the node that was selected; Escape gives it up.
class ParentChange final : public CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::ParentChange)

public:
    explicit ParentChange(CommandContext& context) : CommandPart(context) {}

    // Arms the change of parent: the next node click picks the new parent.
    void beginChangeParent();
    // Runs on every node click; completes a change of parent when one is armed.
    void finishChangeParent();
    // Ends an armed change of parent without moving anything.
    void disarmChangeParent() { setArmed(false); }
    bool isAwaitingNewParent() const { return m_awaitingNewParent; }
    // The node an armed change of parent moves, 0 when none is armed or it is gone.
    int movingNode() const;
    // Enter and Space: complete an armed change of parent on the selected node; Escape: end
    // it without moving anything. False when none is armed.
    bool completeChangeParent();
    bool cancelChangeParent();
    // Runs whenever a change of parent is armed or ends.
    void setChangeParentArmed(std::function<void(bool)> hook) { m_armedChanged = std::move(hook); }

private:
    // The change of parent of several nodes, `first` among them, under `newParent`.
    void finishChangeParentOfSeveral(int first, int newParent);
    void setArmed(bool armed);

    // The node to move, held across other changes, and whether the next click moves it.
    NodeHandle m_movingNode;
    // With several selected, the others that move with it, in tree order.
    std::vector<NodeHandle> m_movingWith;
    bool m_awaitingNewParent = false;
    std::function<void(bool)> m_armedChanged;
};

}  // namespace quendle
