// Growing, pruning and rearranging the tree.
#include "commands.h"

#include "dialogs.h"
#include "failure.h"
#include "frmmain.h"

namespace quendle {

namespace {
const QString DefaultNodeName = QStringLiteral("New Node");
}

bool Commands::AskNodeName(QString& text, const QString& caption)
{
    text = dialogs().InputBox(QStringLiteral("Enter Node Name:"), caption, text);
    return !text.isEmpty() && !refuseLabel(text);
}

bool Commands::refuseLabel(const QString& text)
{
    const QString why = Nodes::labelRefusal(text);
    if (why.isEmpty())
        return false;
    dialogs().MsgBox(why, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Error"));
    return true;
}

bool Commands::RenameNode(int node, const QString& text)
{
    if (!Nodes::labelRefusal(text).isEmpty()) {
        // The editor is still closing: a box shown now would take its focus and have it
        // commit again, so the refusal shows once the editor is gone.
        QMetaObject::invokeMethod(
            &tree(), [this, text] { refuseLabel(text); }, Qt::QueuedConnection);
        return false;
    }
    tree().treeModel().SetText(node, text);
    return true;
}

bool Commands::refuseWhenFull()
{
    try {
        tree().nodes().checkRoom();
        return false;
    } catch (const Failure& failure) {
        dialogs().MsgBox(failure.description(), MsgIcon::Warning, MsgButtons::Ok,
                         QStringLiteral("Error"));
        return true;
    }
}

bool Commands::refuseWithoutSelection()
{
    if (tree().SelectedItem() != 0)
        return false;
    dialogs().MsgBox(QStringLiteral("No node selected"), MsgIcon::Information, MsgButtons::Ok);
    return true;
}

void Commands::AppendNode()
{
    if (refuseWhenFull())
        return;
    QString text = DefaultNodeName;
    if (!AskNodeName(text, QStringLiteral("Append Node")))
        return;
    tree().EnsureVisible(tree().Add(text));
}

void Commands::addRelative(const QString& caption, int relationship)
{
    if (tree().Count() == 0) {
        AppendNode();
        return;
    }
    if (refuseWithoutSelection() || refuseWhenFull())
        return;
    QString text = DefaultNodeName;
    if (!AskNodeName(text, caption))
        return;
    const int selected = tree().SelectedItem();
    if (selected == 0)
        return;
    tree().EnsureVisible(tree().Add(selected, static_cast<Relationship>(relationship), text));
}

void Commands::InsertNode()
{
    addRelative(QStringLiteral("Insert Node"), static_cast<int>(Relationship::Previous));
}

void Commands::AddChildNode()
{
    addRelative(QStringLiteral("Add Child Node"), static_cast<int>(Relationship::Child));
}

bool Commands::refuseWithoutNodes()
{
    if (tree().Count() != 0)
        return refuseWithoutSelection();
    dialogs().MsgBox(QStringLiteral("No nodes in tree view"), MsgIcon::Information, MsgButtons::Ok);
    return true;
}

void Commands::DeleteNode()
{
    if (refuseWithoutNodes())
        return;
    if (dialogs().MsgBox(QStringLiteral("Selected node will be delete. Continue ?"),
                         MsgIcon::Question, MsgButtons::OkCancel,
                         QStringLiteral("Delete Node")) != MsgResult::Ok)
        return;
    if (const int selected = tree().SelectedItem())
        tree().Remove(selected);
}

void Commands::ClearTree()
{
    if (dialogs().MsgBox(QStringLiteral("Tree view control will be clear. Continue ?"),
                         MsgIcon::Question, MsgButtons::OkCancel,
                         QStringLiteral("Clear Tree View")) != MsgResult::Ok)
        return;
    tree().Clear();
}

void Commands::BeginChangeParent()
{
    if (refuseWithoutNodes())
        return;
    if (dialogs().MsgBox(QStringLiteral("Will click mouse for select new parent node. Continue ?"),
                         MsgIcon::Information, MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    MovingNodeIndex = tree().SelectedItem();
    AwaitingNewParent = true;
}

void Commands::FinishChangeParent(int)
{
    if (!AwaitingNewParent)
        return;
    AwaitingNewParent = false;
    try {
        if (MovingNodeIndex < 1 || MovingNodeIndex > tree().Count())
            throw Failure(QStringLiteral("The node chosen to be moved is no longer in the tree."));
        const int newParent = tree().SelectedItem();
        if (newParent == 0)
            throw Failure(QStringLiteral("No node selected"));
        tree().SetParent(MovingNodeIndex, newParent);
        tree().EnsureVisible(newParent);
    } catch (const Failure& failure) {
        dialogs().MsgBox(failure.description(), MsgIcon::Warning, MsgButtons::Ok,
                         QStringLiteral("Error"));
    }
}

void Commands::ExpandAllNodes(bool expanded)
{
    BusyPointer busy(dialogs());
    tree().SetAllExpanded(expanded);
    tree().Refresh();
}

}  // namespace quendle
