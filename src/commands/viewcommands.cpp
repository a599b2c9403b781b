// SPDX-License-Identifier: MIT
// The font of the tree, expanding and collapsing it all, Help and About.
#include "commands/viewcommands.h"

#include "document/document.h"
#include "document/showntree.h"
#include "settings/preferences.h"
#include "version.h"

namespace quendle {

void ViewCommands::expandAllNodes(bool expanded)
{
    BusyPointer busy(m_dialogs);
    m_shown.setAllExpanded(expanded);
    m_shown.refresh();
}

void ViewCommands::expandSubtree(bool expanded)
{
    // Each selected node with everything under it; one inside another's subtree is done
    // with that one.
    const std::vector<int> chosen = m_shown.selectedNodes();
    if (chosen.empty())
        return;
    BusyPointer busy(m_dialogs);
    for (const int node : chosen)
        m_shown.setSubtreeExpanded(node, expanded);
    m_shown.ensureVisible(m_shown.selectedNode() ? m_shown.selectedNode() : chosen.front());
}

void ViewCommands::focusOnNode()
{
    if (refuseWithoutSelection())
        return;
    const int node = m_shown.selectedNode();
    m_shown.setTopNode(node);
    // Its children show; the first is where the keys go on.
    const Nodes& nodes = m_document.nodes();
    if (nodes.childCountOf(node) > 0)
        m_shown.selectNode(nodes.childAt(node, 0));
    else
        m_shown.selectNode(0);
}

void ViewCommands::focusOut()
{
    const int top = m_shown.topNode();
    if (top == 0)
        return;
    m_shown.setTopNode(m_document.nodes().parentOf(top));
    m_shown.ensureVisible(top);
    m_shown.selectNode(top);
}

void ViewCommands::showWholeTree()
{
    const int top = m_shown.topNode();
    if (top == 0)
        return;
    m_shown.setTopNode(0);
    m_shown.ensureVisible(top);
    m_shown.selectNode(top);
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
    QFont font = m_shown.treeFont();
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
    m_shown.setTreeFont(font);
    // The program's font: every window takes it.
    m_context.preferences.setTreeFont(m_shown.treeFont());
}

}  // namespace quendle
