// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"
#include "tree/nodes.h"

#include <vector>

namespace quendle {

class MainWindow;

// The change of parent: confirmed first, then the next node clicked (or chosen with Enter
// or Space) becomes the new parent of the node that was selected; Escape gives it up.
class ParentChange final : public CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::ParentChange)

public:
    explicit ParentChange(CommandContext& context) : CommandPart(context) {}

    // Hears `window`'s node clicks and Escape, and shows in its status line what an armed
    // change of parent waits for.
    void connectTo(MainWindow& window);

    // Arms the change of parent: the next node click picks the new parent. Its state is
    // what waits (Waiting): any other command ends it.
    void beginChangeParent();
    // Runs on every node click; completes a change of parent when one is armed.
    void finishChangeParent();
    bool isAwaitingNewParent() const { return m_waiting.isAwaitingNewParent(); }
    // Enter and Space: complete an armed change of parent on the selected node; Escape: end
    // it without moving anything. False when none is armed.
    bool completeChangeParent();
    bool cancelChangeParent();

private:
    // The change of parent of `moving`, in tree order, under `newParent`.
    void moveUnder(const std::vector<int>& moving, int newParent);
};

}  // namespace quendle
