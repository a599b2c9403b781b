// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"
#include "tree/findquery.h"
#include "tree/nodes.h"
#include "tree/sortorder.h"

#include <QString>
#include <QUndoStack>

#include <optional>

namespace quendle {

class MainWindow;

// Growing, pruning and rearranging the tree: the name prompts, adding and renaming in
// place, reordering by keys and by a drag, and undo and redo.
class EditCommands final : public CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::EditCommands)

public:
    explicit EditCommands(CommandContext& context) : CommandPart(context) {}

    // Takes the labels typed in `window`'s tree, its drags and Replace, and has Undo and Redo
    // follow the history.
    void connectTo(MainWindow& window);

    // Asks for a node name, starting from `text`; `text` holds the answer afterwards. False
    // when no name was given or the name cannot be a label.
    bool askNodeName(QString& text, const QString& caption);
    // Gives node `node` the label typed in place; refuses a label the tree cannot hold.
    bool renameNode(int node, const QString& text);
    void appendNode();
    void insertNode();
    void deleteNode();
    void addChildNode();
    void clearTree();

    // Adding in place: a new node after or before the selected one, or as its last child,
    // opened at once in the label editor; the first root on an empty tree. Enter keeps the
    // label, Escape or an emptied label takes the node away again.
    enum class NewNode { After, Before, Child };
    void addNodeInPlace(NewNode where);
    // Runs when the label editor closes: a new node whose label was not kept goes again;
    // `byEnter`: Enter kept the label of a node added in place, and the next one opens
    // after it, named in place, so that each line typed is a node.
    void labelEditorClosed(bool byEnter);
    // Tab and Shift+Tab in the label editor: the node being typed moves in or out, as Move
    // In and Move Out, and its editor stays open on it.
    void indentWhileTyping(bool in);

    // Reordering by keys: the selected node with its subtree one place up or down among its
    // siblings, in under its previous sibling, or out after its parent. Nothing at the ends.
    void moveSelectedUp();
    void moveSelectedDown();
    void moveSelectedIn();
    void moveSelectedOut();
    // Node `node` dragged and dropped at `drop`, counted with the node still in its place.
    void dropNode(int node, const Place& drop);
    // Node `node` was dragged into another window's tree with Shift held: it goes from
    // this one, as a step of its own.
    void removeMovedOut(int node);
    // Several nodes, in tree order, dragged to `drop` in this tree, or moved out of it.
    void dropNodes(const std::vector<int>& nodes, const Place& drop);
    void removeMovedOut(const std::vector<int>& nodes);
    // Sort: the children of every selected node (the roots when none is), or every level of
    // their subtrees (of the whole tree), as one step.
    void sortChildren(SortOrder order);
    void sortSubtree(SortOrder order = SortOrder::AToZ);
    // Duplicate: a copy of the selected node with its subtree, right after it, as one step.
    void duplicateSelected();

    // Replace: in the labels of `nodes`, every stretch that `query` finds made `with`, as
    // one step named `caption`. Refused with the reason, changing nothing, when a label
    // would come out as one the tree cannot hold. How many labels changed.
    int replaceInLabels(const std::vector<int>& nodes, const FindQuery& query, const QString& with,
                        const QString& caption);
    // What the status line says after a replace: "2,549 labels changed".
    static QString labelsChangedMessage(int changed);

    // Every change to the tree, as steps that can be undone.
    QUndoStack& history();
    void undo();
    void redo();

private:
    void addBesideSelected(const QString& caption, bool asChild);
    // The question Delete asks of the nodes it takes (see ShownTree::selectedNodes()).
    QString deleteQuestion(const std::vector<int>& chosen) const;
    // Moves the selected node to where `where` puts it, if anywhere.
    void moveSelected(std::optional<Place> (Nodes::*where)(int) const, const QString& caption);
    // A new node, named in place, beside `selected` (0: the last root).
    void addInPlaceBeside(int selected, NewNode where, bool inList);

    // The node added in place whose label was kept as its editor closes.
    NodeId m_keptNamed;
};

}  // namespace quendle
