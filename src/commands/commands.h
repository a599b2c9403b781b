#pragma once

#include <QString>

namespace quendle {

class frmMain;
class TreeView;
class Dialogs;
struct CommonDialog;

// The commands of the main window: editing the tree, saving and opening it, and the
// tree font. They ask the person through the window's dialogs and change the tree
// through its view.
class Commands final {
public:
    explicit Commands(frmMain& form);

    // Asks for a node name, starting from `text`; `text` holds the answer afterwards.
    bool AskNodeName(QString& text, const QString& caption);
    // Gives node `node` the label typed in place; refuses a label the tree cannot hold.
    bool RenameNode(int node, const QString& text);
    void AppendNode();
    void InsertNode();
    void DeleteNode();
    void AddChildNode();
    void ClearTree();
    void BeginChangeParent();
    // Runs on every node click; completes a change of parent when one is pending.
    void FinishChangeParent(int clickedNode);
    void ExpandAllNodes(bool expanded);

    void SaveTree();
    // An empty path lets the person pick the file.
    void OpenTree(const QString& path);

    void ChooseTreeFont();

    // The node that a pending change of parent moves, by index.
    int MovingNodeIndex = 0;
    // True while the next node click picks the new parent.
    bool AwaitingNewParent = false;

private:
    TreeView& tree();
    CommonDialog& cdlg();
    Dialogs& dialogs();
    // Shows why nothing can be added when the tree is full; true when it was.
    bool refuseWhenFull();
    // Shows "No node selected" when nodes exist but none is selected; true when it did.
    bool refuseWithoutSelection();
    // Shows "No nodes in tree view" on an empty tree, else refuses without a selection.
    bool refuseWithoutNodes();
    void addRelative(const QString& caption, int relationship);
    // Shows why `text` cannot be a label; true when it cannot.
    bool refuseLabel(const QString& text);

    frmMain& m_form;
};

// Connects every menu item, toolbar button and node click of the window to its command.
void WireCommands(frmMain& form, Commands& commands);

}  // namespace quendle
