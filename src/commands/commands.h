#pragma once

#include "dialogs/dialogs.h"
#include "tree/nodes.h"
#include "tree/outline.h"

#include <QMimeData>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

namespace quendle {

class Document;
struct KeptTree;
struct ReadOutcome;
class MainWindow;
class Nodes;
class TreeChange;
class TreeView;
struct Place;

// The commands that work on a document's tree: editing it, saving and opening it, its
// font, and the boxes of Help and About. They ask the person through `dialogs`, change the
// document through its history and show it in `tree`.
class Commands final {
public:
    Commands(Document& document, TreeView& tree, Dialogs& dialogs);
    // A task still running is stopped: nothing is left to carry on after it.
    ~Commands();
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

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
    // Arms the change of parent: the next node click picks the new parent.
    void beginChangeParent();
    // Runs on every node click; completes a change of parent when one is armed.
    void finishChangeParent();
    // Ends an armed change of parent without moving anything.
    void disarmChangeParent() { setArmed(false); }
    bool isAwaitingNewParent() const { return m_awaitingNewParent; }
    // The node an armed change of parent moves, 0 when none is armed or it is gone.
    int movingNode() const;
    void expandAllNodes(bool expanded);

    // Adding in place: a new node after or before the selected one, or as its last child,
    // opened at once in the label editor; the first root on an empty tree. Enter keeps the
    // label, Escape or an emptied label takes the node away again.
    enum class NewNode { After, Before, Child };
    void addNodeInPlace(NewNode where);
    // Enter and Space: complete an armed change of parent on the selected node; Escape: end
    // it without moving anything. False when none is armed.
    bool completeChangeParent();
    bool cancelChangeParent();
    // Runs whenever a change of parent is armed or ends.
    void setChangeParentArmed(std::function<void(bool)> hook) { m_armedChanged = std::move(hook); }
    // Reordering by keys: the selected node with its subtree one place up or down among its
    // siblings, in under its previous sibling, or out after its parent. Nothing at the ends.
    void moveSelectedUp();
    void moveSelectedDown();
    void moveSelectedIn();
    void moveSelectedOut();
    // Node `node` dragged and dropped at `drop`, counted with the node still in its place.
    void dropNode(int node, const Place& drop);
    // Runs when the label editor closes: a new node whose label was not kept goes again.
    void labelEditorClosed();

    // The clipboard: the selected node with its subtree, as the private form and as
    // indented text. Cut takes it away without a question. Paste puts what the clipboard
    // holds after the selected node, as its next siblings, or as its last children; on an
    // empty tree, as roots. Text from other programs comes in as an indented outline.
    void cutNode();
    void copyNode();
    void paste();
    void pasteAsChild();
    // Nodes or text dropped from elsewhere at `drop`.
    void dropData(const QMimeData& data, const Place& drop);
    // Other formats: OPML, Markdown lists and indented text, chosen by the file's extension
    // or the dialog's filter. Import replaces the tree as Open does; Export writes it whole.
    void importTree();
    void exportTree();

    // The tree files last opened or saved, newest first, for Open Recent.
    const QStringList& recentFiles() const { return m_recent; }
    void setRecentFiles(const QStringList& files);
    // Opens the file at `position` (0 the newest) as Open does once its dialog has chosen.
    void openRecent(int position);
    void clearRecentFiles();
    // Runs whenever the list of recent files changes.
    void setRecentChanged(std::function<void()> hook) { m_recentChanged = std::move(hook); }

    // Save, Open, Import, Export and Recover ask first, then run their work as a task and
    // return; they carry on once it has ended. While one runs, none other starts.
    void saveTree();
    // An empty path lets the person pick the file.
    void openTree(const QString& path);
    bool isTaskRunning() const { return m_dialogs.isTaskRunning(); }
    // Runs once the last task has ended and its command has carried on.
    void setTaskEnded(std::function<void()> hook) { m_taskEnded = std::move(hook); }

    void chooseTreeFont();

    void showHelp();
    void showAbout();

    Document& document() { return m_document; }
    // Every change to the tree, as steps that can be undone.
    QUndoStack& history();
    // Undo and redo end an armed change of parent first.
    void undo();
    void redo();

    // Writes the tree to its recovery file when it differs from what was last opened or
    // saved. Failed, with the reason, when no folder takes it.
    enum class Kept { Nothing, Written, Failed };
    Kept keepUnsavedTree(QString& reason);
    // Gives up what waits for the person before the window goes: an armed change of parent
    // ends, and a label being typed in place is kept as typed.
    void giveUpWaiting();
    // Whether a tree left by an editor that ended can be recovered.
    bool canRecover() const;
    // Replaces the tree with one left by an editor that ended, after asking, as one step;
    // with several, the person picks one, or takes one away.
    void recoverTree();
    // Says in the status line that a left-over tree can be recovered, when there is one.
    void tellOfLeftOverTrees();
    // Runs with a text for the status line.
    void setStatusHook(std::function<void(const QString&)> hook) { m_status = std::move(hook); }

private:
    // Shows why nothing can be added when the tree is full; true when it was.
    bool refuseWhenFull();
    // Shows "No node selected" when nodes exist but none is selected; true when it did.
    bool refuseWithoutSelection();
    // Shows "No nodes in tree view" on an empty tree, else refuses without a selection.
    bool refuseWithoutNodes();
    // Shows why `text` cannot be a label; true when it cannot.
    bool refuseLabel(const QString& text);
    void addBesideSelected(const QString& caption, bool asChild);
    // Does `change` and keeps it in the history.
    void record(TreeChange* change);
    // Moves the selected node to where `where` puts it, if anywhere.
    void moveSelected(std::optional<Place> (Nodes::*where)(int) const, const QString& caption);
    void setArmed(bool armed);
    // Takes away the node added in place whose label was not kept.
    void dropPendingNode();
    // Puts `nodes` at `place` as one step, unless a label cannot be one or the tree would be
    // too full; `caption` names the step.
    void insertOutline(const Outline& nodes, const Place& place, const QString& caption);
    void pasteAt(bool asChild);
    void rememberFile(const QString& path);
    void runTask(const TaskRequest& request, Task work, TaskDone then);
    bool refuseWhileTaskRuns() const;
    void finishOpen(const QString& name, Nodes& read, std::exception_ptr thrown);
    void finishImport(const QString& name, const ReadOutcome& read);
    void recoverFrom(const KeptTree& tree);
    void prepareFileDialog(const QString& title, FileDialogOptions options);

    Document& m_document;
    TreeView& m_tree;
    Dialogs& m_dialogs;
    // What the file and font dialogs showed last; each show starts from it.
    FileDialogRequest m_fileDialog;
    FontRequest m_fontDialog;
    FileDialogRequest m_exchangeDialog;
    // The change of parent: the node to move, and whether the next click moves it.
    NodeHandle m_movingNode;
    bool m_awaitingNewParent = false;
    std::function<void(const QString&)> m_status;
    std::function<void()> m_taskEnded;
    std::unique_ptr<BusyPointer> m_taskBusy;  // while a task runs
    std::function<void(bool)> m_armedChanged;
    QStringList m_recent;
    std::function<void()> m_recentChanged;
    // The node added in place while its label is being typed, null when none is.
    NodeHandle m_pendingNode;
    // The index of that node, 0 when none is.
    int pendingNode() const;
};

// Gives the window its menus, keys and toolbar buttons, one row of the command table each,
// and connects the tree's clicks and in-place edits to the commands.
void installCommands(MainWindow& window, Commands& commands);

}  // namespace quendle
