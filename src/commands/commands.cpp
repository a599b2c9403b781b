/*
 * Connects the form's menu items, its open and save handlers and the tree's clicks and renames to
 * the methods of Commands, which reaches the tree and the dialogs through the form it was made
 * with. The handlers keep a plain pointer to the commands, so these must live as long as the form
 * can call them.
 */
#include "commands.h"

#include "frmmain.h"

namespace quendle {

Commands::Commands(frmMain& form) : m_form(form) {}

TreeView& Commands::tree()
{
    return *m_form.TreeView1();
}

CommonDialog& Commands::cdlg()
{
    return m_form.cdlg();
}

Dialogs& Commands::dialogs()
{
    return m_form.dialogs();
}

void WireCommands(frmMain& form, Commands& commands)
{
    Commands* c = &commands;
    // Each pair is an index in the Node menu array and the method it runs: index 3, for example,
    // runs AddChildNode.
    const std::pair<int, void (Commands::*)()> nodeItems[] = {
        {0, &Commands::AppendNode},   {1, &Commands::InsertNode}, {2, &Commands::DeleteNode},
        {3, &Commands::AddChildNode}, {4, &Commands::ClearTree},  {5, &Commands::BeginChangeParent},
    };
    // The member pointer is copied into the handler, which runs after this loop and its array are
    // gone.
    for (const auto& [index, command] : nodeItems)
        form.setArrayHandler(MenuArray::Node, index, [c, command = command] { (c->*command)(); });
    form.setArrayHandler(MenuArray::NodeExpand, 0, [c] { c->ExpandAllNodes(true); });
    form.setArrayHandler(MenuArray::NodeExpand, 1, [c] { c->ExpandAllNodes(false); });
    form.setArrayHandler(MenuArray::Params, 0, [c] { c->ChooseTreeFont(); });
    form.setSaveHandler([c] { c->SaveTree(); });
    form.setOpenHandler([c] { c->OpenTree(QString()); });
    form.TreeView1()->treeModel().setRenameHandler(
        [c](int node, const QString& text) { return c->RenameNode(node, text); });
    form.setNodeClickHandler([c](int node) { c->FinishChangeParent(node); });
    // The click that picks a new parent must not also start editing that node's label.
    form.TreeView1()->setClickEditAllowed([c] { return !c->AwaitingNewParent; });
}

}  // namespace quendle
