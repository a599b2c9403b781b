// Growing, pruning and rearranging the tree.
#include "commands/commands.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "tree/failure.h"
#include "version.h"
#include "window/treeview.h"

namespace quendle {

namespace {
const QString DefaultNodeName = QStringLiteral("New Node");
}

Commands::Commands(Document& document, TreeView& tree, Dialogs& dialogs)
    : m_document(document), m_tree(tree), m_dialogs(dialogs)
{
}

Commands::~Commands()
{
    m_dialogs.abandonTasks();
}

bool Commands::askNodeName(QString& text, const QString& caption)
{
    text = m_dialogs.inputText(QStringLiteral("Enter Node Name:"), caption, text);
    return !text.isEmpty() && !refuseLabel(text);
}

bool Commands::refuseLabel(const QString& text)
{
    const QString why = Nodes::labelRefusal(text);
    if (why.isEmpty())
        return false;
    m_dialogs.showError(why);
    return true;
}

bool Commands::renameNode(int node, const QString& text)
{
    const bool pending = node != 0 && node == pendingNode();
    if (pending && (text.isEmpty() || !Nodes::labelRefusal(text).isEmpty())) {
        // An emptied label adds nothing, as Cancel in the prompt; a refused one too, with the
        // reason. The node goes once the editor has.
        if (!text.isEmpty())
            QMetaObject::invokeMethod(
                &m_tree, [this, text] { refuseLabel(text); }, Qt::QueuedConnection);
        return false;
    }
    if (pending) {
        m_pendingNode = {};
        const Nodes& nodes = m_tree.nodes();
        m_tree.treeModel().setText(node, text);
        record(new InsertNodes(m_tree, QStringLiteral("Add Node"), nodes.parentOf(node),
                               nodes.item(node).row(), {{0, text}}, true));
        return true;
    }
    if (text.isEmpty())
        return false;  // an emptied label keeps its old text
    if (!Nodes::labelRefusal(text).isEmpty()) {
        // The editor is still closing: a box shown now would take its focus and have it
        // commit again, so the refusal shows once the editor is gone.
        QMetaObject::invokeMethod(
            &m_tree, [this, text] { refuseLabel(text); }, Qt::QueuedConnection);
        return false;
    }
    if (m_tree.label(node) != text)
        record(new RenameNode(m_tree, QStringLiteral("Rename Node"), node, text));
    return true;
}

bool Commands::refuseWhenFull()
{
    if (!m_tree.nodes().isFull())
        return false;
    m_dialogs.showError(Nodes::fullTreeMessage());
    return true;
}

bool Commands::refuseWithoutSelection()
{
    if (m_tree.selectedNode() != 0)
        return false;
    m_dialogs.message(QStringLiteral("No node selected"), MessageIcon::Information,
                      MessageButtons::Ok);
    return true;
}

bool Commands::refuseWithoutNodes()
{
    if (m_tree.count() != 0)
        return refuseWithoutSelection();
    m_dialogs.message(QStringLiteral("No nodes in tree view"), MessageIcon::Information,
                      MessageButtons::Ok);
    return true;
}

void Commands::appendNode()
{
    if (refuseWhenFull())
        return;
    QString text = DefaultNodeName;
    if (!askNodeName(text, QStringLiteral("Append Node")))
        return;
    record(new InsertNodes(m_tree, QStringLiteral("Append Node"), 0, m_tree.nodes().childCountOf(0),
                           {{0, text}}));
}

void Commands::addBesideSelected(const QString& caption, bool asChild)
{
    if (m_tree.count() == 0) {
        appendNode();
        return;
    }
    if (refuseWithoutSelection() || refuseWhenFull())
        return;
    QString text = DefaultNodeName;
    if (!askNodeName(text, caption))
        return;
    const int selected = m_tree.selectedNode();
    if (selected == 0)
        return;
    const Nodes& nodes = m_tree.nodes();
    const int parent = asChild ? selected : nodes.parentOf(selected);
    const int row = asChild ? nodes.childCountOf(selected) : nodes.item(selected).row();
    record(new InsertNodes(m_tree, caption, parent, row, {{0, text}}));
}

void Commands::insertNode()
{
    addBesideSelected(QStringLiteral("Insert Node"), false);
}

void Commands::addChildNode()
{
    addBesideSelected(QStringLiteral("Add Child Node"), true);
}

void Commands::deleteNode()
{
    if (refuseWithoutNodes())
        return;
    if (m_dialogs.message(QStringLiteral("Selected node will be delete. Continue ?"),
                          MessageIcon::Question, MessageButtons::OkCancel,
                          QStringLiteral("Delete Node")) != MessageResult::Ok)
        return;
    if (const int selected = m_tree.selectedNode())
        record(new RemoveNode(m_tree, QStringLiteral("Delete Node"), selected));
}

void Commands::clearTree()
{
    if (m_dialogs.message(QStringLiteral("Tree view control will be clear. Continue ?"),
                          MessageIcon::Question, MessageButtons::OkCancel,
                          QStringLiteral("Clear Tree View")) != MessageResult::Ok)
        return;
    record(new ReplaceTree(m_tree, QStringLiteral("Clear Tree View"), m_tree.nodes().outlineOf(0),
                           {}, false));
}

void Commands::beginChangeParent()
{
    if (refuseWithoutNodes())
        return;
    if (m_dialogs.message(QStringLiteral("Will click mouse for select new parent node. Continue ?"),
                          MessageIcon::Information, MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    m_movingNode = m_tree.nodes().handle(m_tree.selectedNode());
    setArmed(true);
}

void Commands::finishChangeParent()
{
    if (!m_awaitingNewParent)
        return;
    setArmed(false);
    const int newParent = m_tree.selectedNode();
    const int movingNode = m_tree.nodes().find(std::exchange(m_movingNode, {}));
    QString why;
    if (movingNode == 0)
        why = QStringLiteral("The node chosen to be moved is no longer in the tree.");
    else if (newParent == 0)
        why = QStringLiteral("No node selected");
    else
        why = Nodes::moveRefusal(m_tree.nodes().item(movingNode), m_tree.nodes().item(newParent));
    if (!why.isEmpty()) {
        m_dialogs.showError(why);
        return;
    }
    const Nodes& nodes = m_tree.nodes();
    const Node& moving = nodes.item(movingNode);
    // The last child: counted among the children it has already when it is one of them.
    const bool sibling = moving.parent == &nodes.item(newParent);
    const int last = nodes.childCountOf(newParent) - (sibling ? 1 : 0);
    if (sibling && moving.row() == last) {
        m_tree.ensureVisible(newParent);  // there already: nothing moves
        return;
    }
    record(new MoveNode(m_tree, QStringLiteral("Change Node Parent"), movingNode, newParent, last));
}

int Commands::movingNode() const
{
    return m_awaitingNewParent ? m_tree.nodes().find(m_movingNode) : 0;
}

void Commands::expandAllNodes(bool expanded)
{
    BusyPointer busy(m_dialogs);
    m_tree.setAllExpanded(expanded);
    m_tree.refresh();
}

void Commands::showHelp()
{
    m_dialogs.message(QStringLiteral("Help not implemented, sorry..."), MessageIcon::Information,
                      MessageButtons::Ok);
}

void Commands::showAbout()
{
    m_dialogs.message(QStringLiteral(QUENDLE_PRODUCT "\n" QUENDLE_COPYRIGHT),
                      MessageIcon::Information, MessageButtons::Ok, QStringLiteral("About"));
}

}  // namespace quendle
