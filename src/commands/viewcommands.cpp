// SPDX-License-Identifier: MIT
// The font of the tree, expanding and collapsing it all, Help and About.
#include "commands/viewcommands.h"

#include "settings/preferences.h"
#include "version.h"
#include "window/treeview.h"

namespace quendle {

void ViewCommands::expandAllNodes(bool expanded)
{
    BusyPointer busy(m_dialogs);
    m_tree.setAllExpanded(expanded);
    m_tree.refresh();
}

void ViewCommands::expandSubtree(bool expanded)
{
    // Each selected node with everything under it; one inside another's subtree is done
    // with that one.
    const std::vector<int> chosen = m_tree.selectedNodes();
    if (chosen.empty())
        return;
    BusyPointer busy(m_dialogs);
    for (const int node : chosen)
        m_tree.setSubtreeExpanded(node, expanded);
    m_tree.ensureVisible(m_tree.selectedNode() ? m_tree.selectedNode() : chosen.front());
}

void ViewCommands::focusOnNode()
{
    if (refuseWithoutSelection())
        return;
    const int node = m_tree.selectedNode();
    m_tree.setTopNode(node);
    // Its children show; the first is where the keys go on.
    const Nodes& nodes = m_tree.nodes();
    if (nodes.childCountOf(node) > 0)
        m_tree.selectNode(nodes.childAt(node, 0));
    else
        m_tree.selectionModel()->clear();
}

void ViewCommands::focusOut()
{
    const int top = m_tree.topNode();
    if (top == 0)
        return;
    m_tree.setTopNode(m_tree.nodes().parentOf(top));
    m_tree.showChange(ChangeShown::Selected, top);
}

void ViewCommands::showWholeTree()
{
    const int top = m_tree.topNode();
    if (top == 0)
        return;
    m_tree.setTopNode(0);
    m_tree.showChange(ChangeShown::Selected, top);
}

void ViewCommands::showHelp()
{
    m_dialogs.message(tr("Help not implemented, sorry..."), MessageIcon::Information,
                      MessageButtons::Ok);
}

void ViewCommands::showAbout()
{
    m_dialogs.message(QStringLiteral(QUENDLE_PRODUCT "\n" QUENDLE_COPYRIGHT),
                      MessageIcon::Information, MessageButtons::Ok, tr("About"));
}

void ViewCommands::chooseTreeFont()
{
    FontRequest& d = m_fontDialog;
    d.title = tr("Select font");
    d.options = FontDialogOption::ScreenFonts | FontDialogOption::Effects;
    QFont font = m_tree.font();
    d.bold = font.bold();
    d.italic = font.italic();
    d.family = font.family();
    d.pointSize = static_cast<float>(font.pointSizeF());
    d.strikeOut = font.strikeOut();
    d.underline = font.underline();
    if (m_dialogs.chooseFont(d) == DialogOutcome::Cancelled)
        return;

    font.setBold(d.bold);
    font.setItalic(d.italic);
    // A face or size the dialog could not give keeps the tree's own.
    if (!d.family.isEmpty())
        font.setFamily(d.family);
    if (d.pointSize > 0)
        font.setPointSizeF(d.pointSize);
    font.setStrikeOut(d.strikeOut);
    font.setUnderline(d.underline);
    m_tree.setTreeFont(font);
    // The program's font: every window takes it.
    m_context.preferences.setTreeFont(m_tree.font());
}

}  // namespace quendle
