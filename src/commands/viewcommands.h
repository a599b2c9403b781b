// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"

#include <QFont>

#include <functional>

namespace quendle {

// What changes how the tree shows, not what it holds: the font, expanding and collapsing
// it all; and the boxes of Help and About.
class ViewCommands final : public CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::ViewCommands)

public:
    explicit ViewCommands(CommandContext& context) : CommandPart(context) {}

    void chooseTreeFont();
    void expandAllNodes(bool expanded);
    // Expands or collapses the selected node and every node under it.
    void expandSubtree(bool expanded);
    // The window shows the selected node's subtree alone, its children as its top rows.
    void focusOnNode();
    // One level up: the subtree of the focused node's parent, the focused node selected.
    void focusOut();
    // The whole tree again, the node that was focused selected.
    void showWholeTree();
    void showHelp();
    void showAbout();

private:
    // What the font dialog showed last; each show starts from it.
    FontRequest m_fontDialog;
};

}  // namespace quendle
