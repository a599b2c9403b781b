#pragma once

#include "commands/commandpart.h"

namespace quendle {

// What changes how the tree shows, not what it holds: the font, expanding and collapsing
// it all; and the boxes of Help and About.
class ViewCommands final : public CommandPart {
public:
    explicit ViewCommands(CommandContext& context) : CommandPart(context) {}

    void chooseTreeFont();
    void expandAllNodes(bool expanded);
    void showHelp();
    void showAbout();

private:
    // What the font dialog showed last; each show starts from it.
    FontRequest m_fontDialog;
};

}  // namespace quendle
